#pragma once
// The HTTP client: form posts and gets on worker threads.
//
// Redirects are not followed: a 3xx reply is a failed call with a log line of
// its own. Quitting cancels what is still in flight (cancel_all), so a silent
// service never keeps the process alive until its time-out.
//
// Every request runs on one worker thread that drives all transfers at once
// and keeps its connections open between them, so a request made every tenth
// of a second (the network probe) neither starts a thread nor connects anew
// each time. The worker never touches game state. It posts each finished
// result to the MainQueue, and only when the frame loop drains that queue does
// the call become done and run its callbacks, on the main thread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/sequence.h"

namespace platform {

using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpResult {
    bool network_error = false;  // no reply at all: refused, time-out, bad address, cancelled
    bool http_error = false;     // a reply with status 400 or above, or a redirect (never followed)
    bool cancelled = false;      // ended by HttpClient::cancel_all
    long status = 0;
    std::string text;            // empty for a redirect
    std::string error;
    std::string redirect_to;     // where a redirect pointed
};

class HttpCall {
    class Passkey {
        friend class HttpClient;
        Passkey() = default;
    };

public:
    HttpCall(Passkey, std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

    bool done() const { return done_; }
    const HttpResult& result() const { return result_; }
    // Main thread. Runs at once when the call is already done.
    void on_done(std::function<void(const HttpCall&)> callback);
    const std::string& method() const { return method_; }
    const std::string& url() const { return url_; }

private:
    friend class HttpClient;
    void complete(HttpResult result);

    std::string method_;
    std::string url_;
    bool done_ = false;
    HttpResult result_;
    std::vector<std::function<void(const HttpCall&)>> callbacks_;
};

class HttpClient {
public:
    static HttpClient& instance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // A timeout of zero or less waits as long as the connection lives.
    std::shared_ptr<HttpCall> post_form(const std::string& url, const FormFields& fields,
                                        double timeout_seconds = 15);
    std::shared_ptr<HttpCall> get(const std::string& url, double timeout_seconds = 15);

    // application/x-www-form-urlencoded in UTF-8: fields in the given order,
    // repeats and empty values kept.
    static std::string encode_form(const FormFields& fields);

    // Ends every request in flight at once (quitting): each completes as a
    // network error "cancelled" at the next drain. Gives how many there were.
    int cancel_all();
    // Waits for every request in flight and stops the worker, closing its
    // connections; their completions stay queued for the next drain. Requests
    // may be started again afterwards.
    void shutdown();
    // Requests whose reply has not reached the main-thread queue yet.
    int in_flight();

    struct Flight;

private:
    HttpClient();
    std::shared_ptr<HttpCall> start(const std::string& method, const std::string& url, std::string body,
                                    double timeout_seconds);
    void run(void* multi);
    void finish(const std::shared_ptr<Flight>& flight, HttpResult result);

    std::mutex mutex_;
    std::vector<std::shared_ptr<Flight>> queued_;   // started, not yet taken by the worker
    std::vector<std::shared_ptr<Flight>> flights_;  // every request not ended yet
    std::thread worker_;
    void* multi_ = nullptr;  // the worker's CURLM, while it runs (woken through it)
    bool stopping_ = false;
    std::atomic<int> pending_{0};
};

// `co_await wait_http(call)` in a sequence resumes on the first frame after the
// reply came. The call is taken by reference, so no owning temporary stands in
// the co_await expression (g++ 12 can destroy such temporaries twice); the
// caller's own shared pointer keeps the call alive.
inline WaitAwaiter wait_http(const std::shared_ptr<HttpCall>& call) {
    const HttpCall* request = call.get();
    return wait_reply([request] { return request == nullptr || request->done(); });
}

}  // namespace platform
