/*
 * Runs a blocking libcurl POST on a separate thread for each request and passes the outcome to the
 * scheduler, which runs the callback later. post() keeps the thread's future in a shared list.
 * cancelAll() raises a flag that running transfers poll, then empties the list, which waits for
 * their threads. The list has no lock, so post() and cancelAll() belong on one thread.
 */
#include "engine/io/Http.h"

#include "engine/io/Log.h"
#include "engine/scene/Scheduler.h"

#include <curl/curl.h>

#include <atomic>
#include <future>
#include <memory>

namespace engine::http {
namespace {

constexpr long kTimeoutSeconds = 30;
constexpr std::size_t kMaxResponseBytes = 1 << 20;

std::atomic<bool> cancelling = false;

// Never destroyed, so process exit does not block on futures still in it.
std::vector<std::future<void>>& transfers()
{
    static auto& running = *new std::vector<std::future<void>>;
    return running;
}

std::size_t receive(char* bytes, std::size_t /*one*/, std::size_t count, std::string* body)
{
    body->append(bytes, count);
    // Any result other than count makes libcurl fail the transfer, which ends a response that
    // grows past 1,048,576 bytes.
    return body->size() <= kMaxResponseBytes ? count : 0;
}

int shouldAbort(void* /*context*/, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return cancelling;
}

Response perform(const Request& request)
{
    Response response{.tag = request.tag};
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    // A header name with no value removes that header, so libcurl does not wait for a "100
    // Continue" before sending a larger body.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    for (const std::string& header : request.headers)
        headers = curl_slist_append(headers, header.c_str());

    curl_easy_setopt(curl.get(), CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer without copying, so the request must outlive the transfer. The
    // explicit size lets the body hold zero bytes.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, shouldAbort);
    // Without this libcurl does not call shouldAbort, and cancelAll() would wait for the transfer
    // or its timeout.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kTimeoutSeconds);

    // CURLE_OK means that an answer came, whatever its status: a 404 gives status 404 and an empty
    // error.
    if (const CURLcode result = curl_easy_perform(curl.get()); result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
    } else {
        response.error = curl_easy_strerror(result);
        log("HTTP request '%s' failed: %s", request.tag.c_str(), response.error.c_str());
    }
    curl_slist_free_all(headers);
    return response;
}

} // namespace

void post(Request request, std::function<void(const Response&)> done)
{
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    std::erase_if(transfers(), [](const std::future<void>& transfer) {
        return transfer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    auto transfer = [request = std::move(request), done = std::move(done)]() mutable {
        // The callback moves on, so that what it captured is destroyed on the game thread.
        scheduler().post([response = perform(request), done = std::move(done)] {
            if (done)
                done(response);
        });
    };
    // The async policy gives a future whose destructor waits for the thread, which cancelAll()
    // relies on.
    transfers().push_back(std::async(std::launch::async, std::move(transfer)));
}

void cancelAll()
{
    // The flag must be up before the list is cleared and down only after the threads have ended.
    // An aborted request still posts its callback, with status 0 and an error.
    cancelling = true;
    transfers().clear();
    cancelling = false;
}

} // namespace engine::http
