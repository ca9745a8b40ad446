/*
 * Listens on a loopback port and serves connections one at a time on its own thread. The
 * constructor finishes the socket setup before the thread starts, and the destructor raises m_Stop
 * and joins the thread before closing the listener. The mode decides whether a client gets an
 * answer or is merely held open.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace testing_support {

LocalHttpServer::LocalHttpServer(Mode mode) : m_Mode(mode) {
    m_Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname() below writes the choice back into
    // the address.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (m_Listener < 0 || ::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_Listener, 16) != 0 || ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("the local web server could not listen");
    }
    m_Port = ntohs(address.sin_port);
    m_Thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    m_Stop = true;
    // The thread polls the listener, so it must have ended before that descriptor is closed.
    m_Thread.join();
    ::close(m_Listener);
}

std::string LocalHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/"; }

void LocalHttpServer::Serve() {
    while (!m_Stop) {
        pollfd waiting{m_Listener, POLLIN, 0};
        // The wait is limited to 20 ms so that m_Stop is noticed soon even when no client comes.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        int client = ::accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        ++m_Connections;
        if (m_Mode == Mode::Silent) {
            // Closing it here would tell the client that the connection had ended; kept open, it
            // leaves the client waiting until the server stops.
            m_Held.push_back(client);
        } else {
            Respond(client);
        }
    }
    for (int client : m_Held) ::close(client);
}

void LocalHttpServer::Respond(int client) {
    std::string request;
    char buffer[1024];
    // Searches the whole text so far, so a blank line split between two reads is still found.
    // After a second without data it answers anyway.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd readable{client, POLLIN, 0};
        if (::poll(&readable, 1, 1000) <= 0) break;
        ssize_t got = ::read(client, buffer, sizeof(buffer));
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
    }
    std::string answer = m_Mode == Mode::Answer ? "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\npong"
                                                : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    ssize_t ignored = ::write(client, answer.data(), answer.size());
    (void)ignored;
    ::close(client);
}

} // namespace testing_support
