#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::http {

struct Request {
    std::string url;                  // http or https
    std::vector<std::string> headers; // "Name: value"
    std::string body;
    std::string tag; // names the request in the log and in its response
};

struct Response {
    int status = 0; // 0 when no answer came
    std::string body;
    std::string error;
    std::string tag;

    bool succeeded() const { return status >= 200 && status < 300; }
};

// Sends in the background. `done` may be empty; it runs on the game thread.
void post(Request request, std::function<void(const Response&)> done = {});

// Abandons the requests that are under way and waits for their threads.
void cancelAll();

} // namespace engine::http
