#pragma once

#include "platform/Host.h"

#include <jni.h>

// Between our values and Java's. Text goes by way of UTF-16, since what JNI calls "UTF" is not UTF-8; a broken
// character becomes U+FFFD. New objects are local references, and null when making them has left an exception pending.

// Null reads as the empty text.
std::string fromJava(JNIEnv* env, jstring text);
jvalue toJava(JNIEnv* env, const HostValue& value);
jstring createString(JNIEnv* env, std::string_view text);
jobject createHashMap(JNIEnv* env, const HostParameters& parameters);

// Such as "(Ljava/lang/String;I)V".
std::string signatureOf(const HostCall& request);
