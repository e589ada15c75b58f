#pragma once

// The platform bridge: how the game talks to the app around it.
//
//   PlatformTools.h   every call to the host, as a plain function
//   Host.h            what a host implements: desktop/ is the default, jni/ calls a Java side
//   HostEntries.h     what a host calls back
//
// The managers of analytics, ads, purchases and notifications stand on these.

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using HostParameters = std::map<std::string, std::string>;
using HostValue = std::variant<std::monostate, bool, int, float, double, std::string, HostParameters,
                               std::vector<std::string>, std::vector<int>>;

enum class HostService { Activity, Billing, Account, BusinessIntelligence, Build, BuildVersion };

// A call describes itself, so that no host needs a table of them all.
struct HostCall {
    HostService service;
    std::string_view method;
    std::vector<HostValue> arguments;
    // The result when the host lacks the method; a result is always of this kind.
    HostValue fallback;

    template <class T>
    const T& argument(std::size_t index) const
    {
        return std::get<T>(arguments.at(index));
    }
};

class Host {
public:
    virtual ~Host() = default;

    // On the game thread, or on another while the game is in the background.
    virtual HostValue call(const HostCall& request) = 0;
    // A text about the device, such as Build's "MODEL".
    virtual std::string getStaticStringField(HostService service, const char* field) = 0;
};

// Without a host every call gives its fallback. The host must outlive its use.
void setHost(Host* host);
