#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A web server on 127.0.0.1 (a free port) for tests of web requests: it answers every request with
// 200 or 404, or accepts connections and never answers.
class LocalHttpServer {
public:
    enum class Mode { Answer, NotFound, Silent };

    explicit LocalHttpServer(Mode mode);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:PORT/"
    std::string BaseUrl() const;
    int Connections() const { return m_Connections.load(); }

private:
    void Serve();
    void Respond(int client);

    Mode m_Mode;
    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Connections{0};
    std::vector<int> m_Held;  // silent mode's open connections, server thread only
    std::thread m_Thread;
};

} // namespace testing_support
