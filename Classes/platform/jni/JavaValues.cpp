/*
 * Converts values between C++ and JNI, and derives a Java method's signature from a call. toJava
 * picks the conversion by the type that the variant holds, and the containers build their elements
 * through createString. A failure in Java travels upwards as a null with the exception still
 * pending, so callers must check before they make further JNI calls.
 */
#include "platform/jni/JavaValues.h"

#include <utf8cpp/utf8.h>

namespace {

// In the order of HostValue's alternatives.
constexpr const char* kTypeCodes[] = {
    "V", "Z", "I", "F", "D", "Ljava/lang/String;", "Ljava/util/HashMap;", "[Ljava/lang/String;", "[I"};
// signatureOf looks codes up by the variant's index, so a new alternative needs its code at the
// same place. The check catches a missing code, but not a wrong order.
static_assert(std::size(kTypeCodes) == std::variant_size_v<HostValue>);

constexpr jchar kReplacementCharacter = 0xfffd;

// Java strings may hold half of a surrogate pair, on which the conversion to UTF-8 would throw.
// The pair D83D DE00 is kept, while D83D alone becomes FFFD.
void replaceLoneSurrogates(std::vector<jchar>& units)
{
    const auto isLead = [](jchar unit) { return (unit & 0xfc00) == 0xd800; };
    const auto isTrail = [](jchar unit) { return (unit & 0xfc00) == 0xdc00; };
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (isLead(units[i]) && i + 1 < units.size() && isTrail(units[i + 1]))
            ++i;
        else if (isLead(units[i]) || isTrail(units[i]))
            units[i] = kReplacementCharacter;
    }
}

jobjectArray createStringArray(JNIEnv* env, const std::vector<std::string>& texts)
{
    const auto count = static_cast<jsize>(texts.size());
    const jclass stringClass = env->FindClass("java/lang/String");
    const jobjectArray array = stringClass ? env->NewObjectArray(count, stringClass, nullptr) : nullptr;
    for (jsize i = 0; array && i < count; ++i) {
        const jstring text = createString(env, texts[i]);
        if (!text)
            return nullptr;
        env->SetObjectArrayElement(array, i, text);
        // Local references are limited in number, so a long list must release each text once the
        // array holds it.
        env->DeleteLocalRef(text);
    }
    return array;
}

jintArray createIntArray(JNIEnv* env, const std::vector<int>& numbers)
{
    const auto count = static_cast<jsize>(numbers.size());
    const jintArray array = env->NewIntArray(count);
    if (array)
        env->SetIntArrayRegion(array, 0, count, numbers.data());
    return array;
}

// The visitor for toJava: it fills the union member that matches the type, and an empty value
// gives a zeroed jvalue.
struct ToJava {
    JNIEnv* env;

    jvalue operator()(std::monostate) const { return {}; }
    jvalue operator()(bool flag) const { return {.z = flag}; }
    jvalue operator()(int number) const { return {.i = number}; }
    jvalue operator()(float number) const { return {.f = number}; }
    jvalue operator()(double number) const { return {.d = number}; }
    jvalue operator()(const std::string& text) const { return {.l = createString(env, text)}; }
    jvalue operator()(const HostParameters& map) const { return {.l = createHashMap(env, map)}; }
    jvalue operator()(const std::vector<std::string>& texts) const { return {.l = createStringArray(env, texts)}; }
    jvalue operator()(const std::vector<int>& numbers) const { return {.l = createIntArray(env, numbers)}; }
};

} // namespace

std::string fromJava(JNIEnv* env, jstring text)
{
    std::vector<jchar> units(text ? env->GetStringLength(text) : 0);
    // The region call copies the units into our own buffer, so there is nothing to release
    // afterwards.
    if (!units.empty())
        env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), units.data());
    replaceLoneSurrogates(units);
    std::string result;
    utf8::utf16to8(units.begin(), units.end(), std::back_inserter(result));
    return result;
}

jvalue toJava(JNIEnv* env, const HostValue& value)
{
    return std::visit(ToJava{env}, value);
}

jstring createString(JNIEnv* env, std::string_view text)
{
    // A character that is cut short at the very end would make the library throw, so one more follows for a while.
    const std::string padded = std::string(text) + ' ';
    std::string valid;
    utf8::replace_invalid(padded.begin(), padded.end(), std::back_inserter(valid));
    std::vector<jchar> units;
    utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    // The last unit is the added space and is left off: "abc" makes four units here, and three go
    // to Java. The space also keeps the buffer from being empty when the text is.
    return env->NewString(units.data(), static_cast<jsize>(units.size()) - 1);
}

jobject createHashMap(JNIEnv* env, const HostParameters& parameters)
{
    const jclass mapClass = env->FindClass("java/util/HashMap");
    if (!mapClass)
        return nullptr;
    const jmethodID put = env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    const jobject map = env->NewObject(mapClass, env->GetMethodID(mapClass, "<init>", "()V"));
    for (const auto& [key, value] : parameters) {
        const jstring javaKey = map ? createString(env, key) : nullptr;
        const jstring javaValue = javaKey ? createString(env, value) : nullptr;
        // Once a step fails, the nulls skip the rest of the entry. The check below then ends the
        // loop, also when put itself has thrown.
        if (javaValue)
            env->CallObjectMethod(map, put, javaKey, javaValue);
        if (env->ExceptionCheck())
            return nullptr;
        env->DeleteLocalRef(javaKey);
        env->DeleteLocalRef(javaValue);
    }
    return map;
}

std::string signatureOf(const HostCall& request)
{
    std::string signature = "(";
    for (const HostValue& argument : request.arguments)
        signature += kTypeCodes[argument.index()];
    // The return type is read from the fallback, so the fallback must hold the type that the Java
    // method returns; an empty one stands for void.
    return signature + ")" + kTypeCodes[request.fallback.index()];
}
