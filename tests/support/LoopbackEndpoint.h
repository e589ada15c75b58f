/*
 * Plays a web server for a single request. The constructor binds and listens before it starts a
 * thread, so a client may connect to `url` at once. The thread reads one request, replies with an
 * empty body and passes the request on through the future.
 */
#pragma once

#include <gtest/gtest.h>

#include <future>
#include <netinet/in.h>
#include <string>
#include <unistd.h>

// Answers one HTTP request on loopback with that status, and hands over the request as it arrived.
class LoopbackEndpoint {
public:
    explicit LoopbackEndpoint(const std::string& status)
    {
        // Port 0 lets the system pick a free one, which getsockname then reads back for the URL.
        sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
        socklen_t length = sizeof address;
        EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        listen(listener, 1);
        url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        request = std::async(std::launch::async, [this, status] { return serve(status); });
    }
    ~LoopbackEndpoint()
    {
        // Wakes a thread that still waits in accept, which then returns an empty string. Dropping
        // a future from std::async waits for its thread, so without this the next line could block
        // for good. The socket is closed last, when nobody uses it.
        shutdown(listener, SHUT_RDWR);
        request = {};
        close(listener);
    }

    std::string url;
    std::future<std::string> request; // empty when nothing came before the endpoint went

    static std::string bodyOf(const std::string& request) { return request.substr(request.find("\r\n\r\n") + 4); }

private:
    std::string serve(const std::string& status) const
    {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0)
            return {};
        std::string received;
        // Stops at the request's last byte, because the client may keep the connection open while
        // it waits for the reply.
        for (char byte = 0; !isComplete(received) && read(client, &byte, 1) == 1;)
            received += byte;
        const std::string reply = "HTTP/1.1 " + status + "\r\nContent-Length: 0\r\n\r\n";
        send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(client);
        return received;
    }

    static bool isComplete(const std::string& received)
    {
        const std::size_t headerEnd = received.find("\r\n\r\n");
        if (headerEnd == std::string::npos)
            return false;
        const std::size_t field = received.find("Content-Length: ");
        // A missing field gives npos, which is not below headerEnd, so the length is 0. With
        // headers ending at 50 and a length of 5, the request is complete at 59 bytes.
        const std::size_t length = field < headerEnd ? std::stoul(received.substr(field + 16)) : 0;
        return received.size() >= headerEnd + 4 + length;
    }

    int listener = socket(AF_INET, SOCK_STREAM, 0);
};
