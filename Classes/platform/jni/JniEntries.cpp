// What the library exports to Java: the native methods of the activity.

#include "platform/HostEntries.h"
#include "platform/VideoGroup.h"
#include "platform/jni/JavaValues.h"
#include "platform/jni/JniHost.h"

// JNI finds a method by its symbol, which only the preprocessor can put together.
#define ACTIVITY_METHOD(Result, name) extern "C" JNIEXPORT Result JNICALL Java_com_korvane_dnw2_AppActivity_##name
// Defines an entry without arguments. The Java method and the host_entry function must have the
// same name, since both are made from the one given here.
#define PLAIN_ENTRY(name)                                                                                              \
    ACTIVITY_METHOD(void, name)(JNIEnv*, jclass)                                                                       \
    {                                                                                                                  \
        host_entry::name();                                                                                            \
    }

// The VM runs this while it loads the library, so the host is set before Java calls the entries
// below.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    void* env = nullptr;
    // Fails when the thread has no JNI environment of this version; the error then makes the
    // loading of the library fail.
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK)
        return JNI_ERR;
    // Never destroyed: when statics are, the VM is already gone.
    static JniHost* const host = new JniHost(static_cast<JNIEnv*>(env));
    setHost(host);
    return JNI_VERSION_1_6;
}

ACTIVITY_METHOD(jint, getVideoGroupCount)(JNIEnv*, jclass)
{
    // Java gets the count from the constant beside the enum, so a new group has to raise that
    // constant too.
    return kVideoGroupCount;
}

ACTIVITY_METHOD(void, handleAppLink)(JNIEnv* env, jclass, jstring path, jstring query)
{
    // The texts are copied into C++ strings first, so nothing behind this call depends on Java's
    // references. A null path or query arrives as empty text.
    host_entry::handleAppLink(fromJava(env, path), fromJava(env, query));
}

ACTIVITY_METHOD(void, onIapPurchased)(JNIEnv* env, jclass, jstring productId)
{
    host_entry::onIapPurchased(fromJava(env, productId));
}

ACTIVITY_METHOD(void, onIapPriceUpdate)
(JNIEnv* env, jclass, jstring productId, jlong priceMicros, jstring price, jstring currency)
{
    // The price comes twice, as a number in millionths of the currency unit and as text for
    // display: 2,500,000 goes with 2.50.
    host_entry::onIapPriceUpdate(fromJava(env, productId), priceMicros, fromJava(env, price), fromJava(env, currency));
}

ACTIVITY_METHOD(void, onDataRead)(JNIEnv* env, jclass, jint type, jint slot, jstring owner, jstring value)
{
    // The type crosses as a plain number. DesktopAccount passes its Visibility to the same
    // function, 0 for Private and 1 for Public, so Java's numbers have to agree with that.
    host_entry::onDataRead(type, slot, fromJava(env, owner), fromJava(env, value));
}

ACTIVITY_METHOD(void, onJsonReceived)(JNIEnv* env, jclass, jstring name, jstring json)
{
    host_entry::onJsonReceived(fromJava(env, name), fromJava(env, json));
}

ACTIVITY_METHOD(void, notifyVideoAdRewardReceived)(JNIEnv*, jclass, jint amount)
{
    // The amount is passed on as it comes; the desktop's simulated video gives 1.
    host_entry::notifyVideoAdRewardReceived(amount);
}

// clang-format off
PLAIN_ENTRY(onIapCancelled)
PLAIN_ENTRY(onIapError)
PLAIN_ENTRY(onLoginSuccess)
PLAIN_ENTRY(onLoginError)
PLAIN_ENTRY(onLoginCancel)
PLAIN_ENTRY(onLogout)
PLAIN_ENTRY(onConfigurationCompleted)
PLAIN_ENTRY(onRetryConnectionClicked)
PLAIN_ENTRY(notifyVideoAdStarted)
PLAIN_ENTRY(notifyVideoAdCompleted)
PLAIN_ENTRY(notifyVideoAdCanceled)
PLAIN_ENTRY(notifyVideoAdFailed)
PLAIN_ENTRY(notifyInterstitialLoaded)
PLAIN_ENTRY(notifyInterstitialFailed)
PLAIN_ENTRY(notifyInterstitialInteract)
PLAIN_ENTRY(notifyInterstitialDismissed)
// clang-format on
