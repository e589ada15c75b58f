#pragma once

#include "platform/Host.h"

#include <jni.h>

// The host of a game that lives inside a Java app: each call goes to the static method of its name, whose signature
// follows from the kinds of its values. A class or method that is missing, or one that throws, gives the fallback.
// Any thread may call. JniEntries.cpp holds the other direction, and installs this host when the library is loaded.
class JniHost : public Host {
public:
    // On a thread that Java started: only there are the app's classes found, so their loader is kept for the others.
    explicit JniHost(JNIEnv* env);
    JniHost(const JniHost&) = delete;
    ~JniHost() override;

    HostValue call(const HostCall& request) override;
    std::string getStaticStringField(HostService service, const char* field) override;

private:
    jclass findClass(JNIEnv* env, HostService service) const;

    JavaVM* vm = nullptr;
    jobject classLoader = nullptr;
    jmethodID loadClass = nullptr;
};
