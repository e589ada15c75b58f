/*
 * Calls static Java methods and reads static string fields on behalf of the game. A call opens a
 * Visit, which attaches the thread if need be and frames its local references, then finds the
 * class through the kept loader, then the member, and converts the values on the way in and out. A
 * null at one step skips the later ones, so a failure falls through to the fallback or to empty
 * text. The loader is set only in the constructor, and without it no class is found.
 */
#include "platform/jni/JniHost.h"

#include "platform/jni/JavaValues.h"

#include <algorithm>

namespace {

// In the order of HostService.
constexpr const char* kClassPaths[] = {
    "com/korvane/dnw2/AppActivity",
    "com/korvane/billing/BillingHandler",
    "com/korvane/dnw2/TeskAccount",
    "com/korvane/dnw2/BusinessIntelligence",
    "android/os/Build",
    "android/os/Build$VERSION",
};

// A thread that we attach stays attached, and must leave the VM before it ends.
struct Attachment {
    JavaVM* vm = nullptr;

    ~Attachment()
    {
        if (vm)
            vm->DetachCurrentThread();
    }
};

JNIEnv* environmentOf(JavaVM* vm)
{
    // Its destructor runs when the thread ends. A thread that was already attached leaves `vm`
    // null here, so it is never detached from under its owner.
    thread_local Attachment attachment;
    void* env = nullptr;
    // A daemon thread does not hold up the shutdown of the VM. If attaching fails, the result is
    // null and the Visit is not well.
    if (vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_EDETACHED && vm->AttachCurrentThreadAsDaemon(&env, nullptr) == JNI_OK)
        attachment.vm = vm;
    return static_cast<JNIEnv*>(env);
}

// One visit to Java from this thread. It leaves behind no local reference and no pending exception.
class Visit {
public:
    // Relies on `env` being declared before `open`: members are initialised in that order, and
    // `open` uses `env`.
    explicit Visit(JavaVM* vm) : env(environmentOf(vm)), open(env && env->PushLocalFrame(kReferences) == JNI_OK) {}
    Visit(const Visit&) = delete;

    ~Visit()
    {
        // Done even when no frame was opened, since a failed PushLocalFrame leaves an
        // OutOfMemoryError pending.
        if (env)
            env->ExceptionClear();
        if (open)
            env->PopLocalFrame(nullptr);
    }

    // Whether Java can be called, and has thrown nothing so far.
    bool isWell() const { return open && !env->ExceptionCheck(); }

    JNIEnv* const env;

private:
    static constexpr jint kReferences = 16;
    const bool open;
};

// The result is of the same kind as `kind`, and means nothing if the method has thrown.
HostValue invoke(JNIEnv* env, jclass owner, jmethodID method, const jvalue* arguments, const HostValue& kind)
{
    if (std::holds_alternative<bool>(kind))
        return env->CallStaticBooleanMethodA(owner, method, arguments) != JNI_FALSE;
    if (std::holds_alternative<int>(kind))
        return env->CallStaticIntMethodA(owner, method, arguments);
    if (std::holds_alternative<std::string>(kind)) {
        const auto text = static_cast<jstring>(env->CallStaticObjectMethodA(owner, method, arguments));
        return env->ExceptionCheck() ? "" : fromJava(env, text);
    }
    // Any other kind stands for a method without a result, so `kind` itself is handed back.
    env->CallStaticVoidMethodA(owner, method, arguments);
    return kind;
}

} // namespace

JniHost::JniHost(JNIEnv* env)
{
    env->GetJavaVM(&vm);
    const Visit visit(vm);
    const jclass activity = visit.isWell() ? env->FindClass(kClassPaths[0]) : nullptr;
    if (!activity)
        return;
    // A method ID is not a reference: it outlives the frame of this visit, while the loader needs
    // a global reference to do so.
    loadClass =
        env->GetMethodID(env->FindClass("java/lang/ClassLoader"), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    const jobject loader = env->CallObjectMethod(
        activity, env->GetMethodID(env->GetObjectClass(activity), "getClassLoader", "()Ljava/lang/ClassLoader;"));
    if (visit.isWell())
        classLoader = env->NewGlobalRef(loader);
}

JniHost::~JniHost()
{
    if (const Visit visit(vm); visit.isWell())
        visit.env->DeleteGlobalRef(classLoader);
}

jclass JniHost::findClass(JNIEnv* env, HostService service) const
{
    std::string name = kClassPaths[static_cast<int>(service)];
    // FindClass takes slashes, but loadClass takes dots: "android/os/Build$VERSION" becomes
    // "android.os.Build$VERSION", with the dollar kept.
    std::ranges::replace(name, '/', '.');
    const jstring javaName = classLoader ? createString(env, name) : nullptr;
    const jobject found = javaName ? env->CallObjectMethod(classLoader, loadClass, javaName) : nullptr;
    // The exception stays pending here, so that the caller's isWell() sees it too; the Visit
    // clears it at the end.
    return env->ExceptionCheck() ? nullptr : static_cast<jclass>(found);
}

HostValue JniHost::call(const HostCall& request)
{
    const Visit visit(vm);
    const jclass owner = visit.isWell() ? findClass(visit.env, request.service) : nullptr;
    const std::string name(request.method);
    const jmethodID method =
        owner ? visit.env->GetStaticMethodID(owner, name.c_str(), signatureOf(request).c_str()) : nullptr;
    if (!method)
        return request.fallback;

    std::vector<jvalue> arguments;
    for (const HostValue& argument : request.arguments) {
        arguments.push_back(toJava(visit.env, argument));
        // With an exception pending, hardly any JNI function may be called, so neither the next
        // argument nor the method is tried.
        if (!visit.isWell())
            return request.fallback;
    }
    const HostValue result = invoke(visit.env, owner, method, arguments.data(), request.fallback);
    return visit.isWell() ? result : request.fallback;
}

std::string JniHost::getStaticStringField(HostService service, const char* field)
{
    const Visit visit(vm);
    const jclass owner = visit.isWell() ? findClass(visit.env, service) : nullptr;
    const jfieldID id = owner ? visit.env->GetStaticFieldID(owner, field, "Ljava/lang/String;") : nullptr;
    return id ? fromJava(visit.env, static_cast<jstring>(visit.env->GetStaticObjectField(owner, id))) : "";
}
