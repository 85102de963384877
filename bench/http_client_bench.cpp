// The engine's HTTP client against a local cpp-httplib server (TCP_NODELAY, kept-alive
// connections), beside bare libcurl doing the same requests: one request at a time (round
// trip; requests per second = 1 / time) and eight in flight at once (throughput); the
// connections are opened before timing starts. The
// client's figure includes the hand-over to the worker thread and back through the
// completion queue; the bare loops run libcurl on the measuring thread itself.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/CurlHttpClient.h"

namespace {

using namespace std::chrono_literals;

constexpr int kInFlight = 8;

// One server for the whole run, started on first use and stopped at exit.
class BenchServer {
public:
    static BenchServer& instance() {
        static BenchServer server;
        return server;
    }
    ~BenchServer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ping"; }

private:
    BenchServer() {
        server_.set_tcp_nodelay(true);
        server_.set_keep_alive_max_count(1000000);
        server_.new_task_queue = [] { return new httplib::ThreadPool(2 * kInFlight); };
        server_.Get("/ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("{\"code\":200}", "application/json"); });
        server_.set_socket_options([this](socket_t fd) {
            const int yes = 1; // as cpp-httplib's own default options
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            listenFd_ = fd;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ::listen(listenFd_, 512); // cpp-httplib's backlog of 5 drops handshakes in a burst
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    httplib::Server server_;
    std::thread thread_;
    socket_t listenFd_ = -1;
    int port_ = 0;
};

// Keeps the reply's bytes, as the client does.
size_t keep(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// ---- The engine's client -------------------------------------------------------------

// Sends `count` requests at once and delivers their replies; counts the failed ones.
void clientRound(engine::CurlHttpClient& client, const std::string& url, int count, int& failures) {
    for (int i = 0; i < count; ++i) {
        engine::HttpRequest request;
        request.url = url;
        client.send(std::move(request), [&](const engine::HttpResponse& r) { failures += r.statusCode != 200; });
    }
    if (!client.waitForCompleted(static_cast<size_t>(count), 10s)) ++failures;
    client.deliverCompleted();
}

void runClient(benchmark::State& state, int inFlight) {
    const std::string url = BenchServer::instance().url();
    engine::CurlHttpClient client;
    int failures = 0;
    clientRound(client, url, inFlight, failures); // opens the connections before timing
    for (auto _ : state) clientRound(client, url, inFlight, failures);
    if (failures > 0) state.SkipWithError("a request failed");
    state.SetItemsProcessed(state.iterations() * inFlight);
}

void BM_ClientRoundTrip(benchmark::State& state) { runClient(state, 1); }
void BM_ClientInFlight8(benchmark::State& state) { runClient(state, kInFlight); }

// ---- Bare libcurl ----------------------------------------------------------------------

struct Easy {
    CURL* handle = curl_easy_init();
    std::string body;
    explicit Easy(const std::string& url) {
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &keep);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    }
    ~Easy() { curl_easy_cleanup(handle); }
    long status() const {
        long code = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }
};

// One easy handle reused, so its connection is kept alive between requests.
void BM_BareCurlRoundTrip(benchmark::State& state) {
    Easy easy(BenchServer::instance().url());
    curl_easy_perform(easy.handle); // opens the connection before timing
    for (auto _ : state) {
        easy.body.clear();
        if (curl_easy_perform(easy.handle) != CURLE_OK || easy.status() != 200) state.SkipWithError("a request failed");
    }
    state.SetItemsProcessed(state.iterations());
}

// All the easy handles at once on the multi handle, until every one has finished.
void bareRound(CURLM* multi, std::vector<std::unique_ptr<Easy>>& easies, int& failures) {
    for (auto& e : easies) {
        e->body.clear();
        curl_multi_add_handle(multi, e->handle);
    }
    int running = static_cast<int>(easies.size());
    while (running > 0) {
        curl_multi_perform(multi, &running);
        if (running > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg == CURLMSG_DONE && msg->data.result != CURLE_OK) ++failures;
    }
    for (auto& e : easies) {
        failures += e->status() != 200;
        curl_multi_remove_handle(multi, e->handle);
    }
}

// Eight easy handles on one multi handle, re-added each round (connections kept alive).
void BM_BareCurlInFlight8(benchmark::State& state) {
    const std::string url = BenchServer::instance().url();
    CURLM* multi = curl_multi_init();
    std::vector<std::unique_ptr<Easy>> easies;
    for (int i = 0; i < kInFlight; ++i) easies.push_back(std::make_unique<Easy>(url));
    int failures = 0;
    bareRound(multi, easies, failures); // opens the connections before timing
    for (auto _ : state) bareRound(multi, easies, failures);
    if (failures > 0) state.SkipWithError("a request failed");
    easies.clear();
    curl_multi_cleanup(multi);
    state.SetItemsProcessed(state.iterations() * kInFlight);
}

BENCHMARK(BM_ClientRoundTrip)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareCurlRoundTrip)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ClientInFlight8)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareCurlInFlight8)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    curl_global_cleanup();
    return 0;
}
