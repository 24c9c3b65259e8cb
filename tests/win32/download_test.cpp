// Downloads from a server that answers well, badly or not at all. Whatever fails leaves the old file and
// nothing beside it.
#include "support/child.h"
#include "support/log.h"
#include "support/web_server.h"

#include <tvut22/download.h>

#include <objbase.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace testing_prof {
namespace {

namespace fs = std::filesystem;

constexpr char oldContents[] = "the file of before";

// What a callback is told and answers.
struct scCalls {
    std::vector<std::pair<ULONGLONG, ULONGLONG>> calls;
    std::vector<DWORD> threads;
    std::size_t cancelAt = SIZE_MAX;
    std::function<void()> onCall;

    static BOOL TVUT22_CALL Call(ULONGLONG done, ULONGLONG total, UINT_PTR user) {
        auto& calls = *reinterpret_cast<scCalls*>(user);
        calls.calls.emplace_back(done, total);
        calls.threads.push_back(GetCurrentThreadId());
        if (calls.onCall)
            calls.onCall();
        return calls.calls.size() <= calls.cancelAt;
    }
    void Watch(UtilDownloadOptions& options) {
        options.callback = Call;
        options.user = reinterpret_cast<UINT_PTR>(this);
    }
};

UtilDownloadOptions Options() {
    UtilDownloadOptions options{};
    options.size = sizeof options;
    options.patience = 20000;
    return options;
}

// A folder with a file of before.
class Download : public testing::Test {
  protected:
    Download() { WriteBytes(File(), oldContents); }

    std::wstring File() const { return folder_ / L"file.txt"; }
    INT Fetch(const std::wstring& address, UtilDownloadOptions& options) const {
        return UtilDownloadFile(address.c_str(), File().c_str(), &options);
    }
    void ExpectOld(const std::string& what) const {
        EXPECT_EQ(ReadBytes(File()), oldContents) << what;
        EXPECT_EQ(folder_.Count(), 1) << what;
    }

    clsTempFolder folder_;
    clsLog log_;
};

std::string Narrow(std::wstring_view text) {
    return fs::path(text).string();
}

// The only line of a log, after the address that it names.
std::string ReasonIn(const clsLog& log) {
    const std::vector<std::string> lines = log.Lines();
    if (lines.size() != 1)
        return std::to_string(lines.size()) + " lines";
    const std::size_t end = lines[0].find("'): ");
    return lines[0].starts_with("ERR: UtilDownloadFile('http") && end != std::string::npos
               ? lines[0].substr(end + 4)
               : lines[0];
}

TEST_F(Download, PutsWholeFilesInPlace) {
    const struct {
        const wchar_t* path;
        std::size_t bytes;
        UINT status;
    } cases[] = {
        {L"/bytes/1", 1, 200},
        {L"/bytes/0", 0, 200},
        {L"/bytes/3000000?a=b#c", 3000000, 200},
        {L"/chunked/100000", 100000, 200},
        {L"/chunked/0", 0, 200},
        {L"/gzip/100000", 100000, 200},
        {L"/untold/70000", 70000, 200},
        {L"/status/204", 0, 204},
        {L"/redirect/1", 5, 200},
        {L"/redirect/10", 5, 200},
        {L"/slow/20/5", 20, 200},
    };
    for (const auto& [path, bytes, status] : cases) {
        UtilDownloadOptions options = Options();
        EXPECT_EQ(Fetch(AddressOf(path), options), UTIL_OK) << path;
        EXPECT_EQ(options.status, status) << path;
        EXPECT_TRUE(ReadBytes(File()) == ServedBytes(bytes)) << path;
        EXPECT_EQ(folder_.Count(), 1) << path;
    }
    EXPECT_EQ(UtilDownloadFile(AddressOf(L"/bytes/7").c_str(), (folder_ / L"new").c_str(), nullptr), UTIL_OK);
    EXPECT_EQ(ReadBytes(folder_ / L"new"), ServedBytes(7));
    EXPECT_EQ(log_.Lines().size(), 0u);
}

TEST_F(Download, TakesWhatAServerOfOthersSends) {
    const struct {
        const wchar_t* path;
        std::size_t bytes;
        UINT status = 200;
    } cases[] = {{L"/plain", 100000}, {L"/packed", 100000}, {L"/whole", 100000},  {L"/empty", 0},
                 {L"/moved", 100000}, {L"/none", 0, 404},   {L"/closed", 0, 403}, {L"/gone", 0, 410}};
    for (const auto& [path, bytes, status] : cases) {
        WriteBytes(File(), oldContents);
        UtilDownloadOptions options = Options();
        EXPECT_EQ(Fetch(AddressOf(path, L"TVUT22_NGINX"), options),
                  status == 200 ? UTIL_OK : UTIL_SERVER_REFUSED)
            << path;
        EXPECT_EQ(options.status, status) << path;
        EXPECT_TRUE(ReadBytes(File()) == (status == 200 ? ServedBytes(bytes) : oldContents)) << path;
        EXPECT_EQ(folder_.Count(), 1) << path;
    }
}

TEST_F(Download, AsksOnceAndForNothingElse) {
    const clsRequests requests;
    UtilDownloadOptions options = Options();
    for (int time = 0; time < 2; ++time) // the second one, too, is the server's and no cache's
        EXPECT_EQ(Fetch(requests.Address(L"/bytes/5") + L"#part", options), UTIL_OK);
    ASSERT_EQ(requests.Lines().size(), 2u);
    EXPECT_TRUE(requests.Lines()[1].starts_with("GET /bytes/5?mark-")) << requests.Lines()[1];
    EXPECT_EQ(requests.Lines()[1].find('#'), std::string::npos) << requests.Lines()[1];
}

TEST_F(Download, LeavesTheOldFileWhenTheServerFails) {
    const struct {
        const wchar_t* path;
        INT result;
        UINT status;
        const char* reason;
        std::ptrdiff_t requests = 1;
    } cases[] = {
        {L"/short/100000/40000", UTIL_FAILED, 200, "40000 of 100000 bytes"},
        {L"/short/10/0", UTIL_FAILED, 200, "0 of 10 bytes"},
        {L"/drop", UTIL_FAILED, 0, "0x800c"},
        {L"/status/206", UTIL_OK, 206, ""},
        {L"/status/304", UTIL_SERVER_REFUSED, 304, "status 304"},
        {L"/status/401", UTIL_SERVER_REFUSED, 401, "status 401"},
        {L"/status/404", UTIL_SERVER_REFUSED, 404, "status 404"},
        {L"/status/500", UTIL_SERVER_REFUSED, 500, "status 500"},
        {L"/redirect/11", UTIL_SERVER_REFUSED, 302, "too many redirections", -1},
        {L"/bytes/1001", UTIL_TOO_LARGE, 200, "more than 1000 bytes"},
        {L"/bytes/5368709120", UTIL_TOO_LARGE, 200, "more than 1000 bytes"},
        {L"/chunked/200000", UTIL_TOO_LARGE, 200, "more than 1000 bytes"},
        {L"/silent", UTIL_TIMEOUT, 0, "no answer for 300 ms"},
        {L"/stall/100/10", UTIL_TIMEOUT, 200, "no answer for 300 ms"},
    };
    for (const auto& [path, result, status, reason, count] : cases) {
        const clsLog log;
        const clsRequests requests;
        UtilDownloadOptions options = Options();
        if (result == UTIL_TOO_LARGE)
            options.limit = 1000;
        if (result == UTIL_TIMEOUT)
            options.patience = 300;
        EXPECT_EQ(Fetch(requests.Address(path), options), result) << path;
        EXPECT_TRUE(options.status == status || (status == 302 && options.status == 307))
            << path << options.status;
        if (result == UTIL_OK) {
            WriteBytes(File(), oldContents);
            continue;
        }
        EXPECT_TRUE(ReasonIn(log).starts_with(reason)) << path << ": " << ReasonIn(log);
        EXPECT_TRUE(count == -1 || std::ssize(requests.Lines()) == count) << path << requests.Lines().size();
        ExpectOld(Narrow(path));
    }
}

// What the service passes on of them is its matter; what was announced is whole, and more than that is none.
TEST_F(Download, TakesNoMoreThanIsAnnounced) {
    UtilDownloadOptions options = Options();
    if (Fetch(AddressOf(L"/long/100/200"), options) == UTIL_OK)
        EXPECT_EQ(ReadBytes(File()), ServedBytes(100));
    else
        ExpectOld("too long");
}

TEST_F(Download, MakesNoFileOfAHeadThatIsCut) {
    const std::size_t whole =
        std::string_view(
            "HTTP/1.1 200 Told\r\nContent-Type: application/octet-stream\r\nContent-Length: 5\r\n\r\n")
            .size() +
        5;
    for (std::size_t length = 0; length <= whole; ++length) {
        UtilDownloadOptions options = Options();
        const INT result = Fetch(AddressOf(L"/cut/" + std::to_wstring(length)), options);
        EXPECT_EQ(result == UTIL_OK, length == whole) << length;
        if (length < whole)
            ExpectOld(std::to_string(length));
    }
    EXPECT_EQ(ReadBytes(File()), ServedBytes(5));
}

TEST_F(Download, GoesOnlyWhereItIsSafe) {
    const std::pair<const wchar_t*, const wchar_t*> http{L"/to-https", L"TVUT22_HTTP"},
        https{L"/bytes/5", L"TVUT22_HTTPS"};
    const struct {
        std::pair<const wchar_t*, const wchar_t*> place;
        UINT flags;
        const char* reason;
        std::ptrdiff_t requests;
    } cases[] = {
        {https, 0, "certificate refused (0x800c0019)", 0},
        {https, UTIL_DOWNLOAD_HTTPS_ONLY, "certificate refused (0x800c0019)", 0},
        {http, 0, "certificate refused (0x800c0019)", 1},
        {http, UTIL_DOWNLOAD_HTTPS_ONLY, "no https address", 0},
    };
    for (const auto& [place, flags, reason, count] : cases) {
        const clsLog log;
        const clsRequests requests;
        const std::wstring address = requests.Address(place.first, place.second);
        UtilDownloadOptions options = Options();
        options.flags = flags;
        EXPECT_EQ(Fetch(address, options), UTIL_UNSAFE) << address;
        EXPECT_EQ(ReasonIn(log), reason) << address;
        EXPECT_EQ(std::ssize(requests.Lines()), count) << address;
        ExpectOld(Narrow(address));
    }
    for (const wchar_t* const elsewhere : {L"file:///c:/windows/win.ini", L"ftp://127.0.0.1/x"}) {
        UtilDownloadOptions options = Options();
        const INT result = Fetch(AddressOf(L"/to?" + std::wstring(elsewhere)), options);
        EXPECT_TRUE(result == UTIL_UNSAFE || result == UTIL_SERVER_REFUSED) << elsewhere << result;
        ExpectOld(Narrow(elsewhere));
    }
    EXPECT_EQ(UtilDownloadFile(L"http://127.0.0.1:1/", File().c_str(), nullptr), UTIL_FAILED);
    EXPECT_EQ(UtilDownloadFile(L"http://no.such.invalid/", File().c_str(), nullptr), UTIL_FAILED);
    ExpectOld("no server");
}

TEST_F(Download, ComparesTheChecksum) {
    UtilDownloadOptions options = Options();
    std::wstring digits = L"936a185caaa266bb9cbe981e9e05cb78cd732b0b3280eb944412bb6f8f8f07af"; // "helloworld"
    options.sha256 = digits.c_str();
    EXPECT_EQ(Fetch(AddressOf(L"/file/words.txt"), options), UTIL_OK);
    CharUpperW(digits.data());
    EXPECT_EQ(Fetch(AddressOf(L"/file/words.txt"), options), UTIL_OK);
    EXPECT_EQ(ReadBytes(File()), "helloworld");
    WriteBytes(File(), oldContents);
    EXPECT_EQ(Fetch(AddressOf(L"/bytes/5"), options), UTIL_MISMATCH);
    EXPECT_TRUE(ReasonIn(log_).starts_with("checksum is ")) << ReasonIn(log_);
    EXPECT_EQ(ReasonIn(log_).size(), 12u + 64);
    ExpectOld("checksum");
}

TEST_F(Download, AsksNothingForBadArguments) {
    const clsRequests requests;
    const std::wstring good = requests.Address(L"/bytes/5"), file = File();
    const std::wstring names[] = {L"", folder_ / L"a?b", folder_ / L"nul.txt",
                                  folder_.Path().wstring() + L"\\"};
    EXPECT_EQ(UtilDownloadFile(nullptr, file.c_str(), nullptr), UTIL_BAD_ARGUMENT);
    EXPECT_EQ(UtilDownloadFile(good.c_str(), nullptr, nullptr), UTIL_BAD_ARGUMENT);
    for (const std::wstring& name : names)
        EXPECT_EQ(UtilDownloadFile(good.c_str(), name.c_str(), nullptr), UTIL_BAD_ARGUMENT) << name;
    const std::function<void(UtilDownloadOptions&)> faults[] = {
        [](auto& options) { options.size = 39; },
        [](auto& options) { options.flags = 2; },
        [](auto& options) { options.reserved = 1; },
        [](auto& options) { options.sha256 = L"12"; },
        [](auto& options) {
            options.sha256 = L"g36a185caaa266bb9cbe981e9e05cb78cd732b0b3280eb944412bb6f8f8f07af";
        },
    };
    for (const auto& fault : faults) {
        UtilDownloadOptions options = Options();
        options.status = 7;
        fault(options);
        EXPECT_EQ(Fetch(good, options), UTIL_BAD_ARGUMENT);
        EXPECT_EQ(options.status, options.size < sizeof options ? 7u : 0u);
    }
    EXPECT_EQ(log_.Lines().size(), 2 + std::size(names) + std::size(faults));
    const clsLog log;
    EXPECT_EQ(UtilDownloadFile(L"http://user:word@127.0.0.1/x?y", file.c_str(), nullptr), UTIL_BAD_ARGUMENT);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"ERR: UtilDownloadFile('http://127.0.0.1/x'): no http address"});
    EXPECT_EQ(requests.Lines().size(), 0u);
    ExpectOld("bad arguments");
}

TEST_F(Download, AsksNothingWhereNoFileCanBe) {
    const clsRequests requests;
    const std::wstring good = requests.Address(L"/bytes/5");
    fs::create_directory(folder_ / L"folder");
    SetFileAttributesW(File().c_str(), FILE_ATTRIBUTE_READONLY);
    for (const std::wstring& name : {File(), folder_ / L"folder", folder_ / L"none\\file"})
        EXPECT_EQ(UtilDownloadFile(good.c_str(), name.c_str(), nullptr), UTIL_NO_ACCESS) << name;
    SetFileAttributesW(File().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(requests.Lines().size(), 0u);
    fs::remove(folder_ / L"folder");
    const Handle open = OpenExisting(File(), GENERIC_READ, FILE_SHARE_READ);
    EXPECT_EQ(UtilDownloadFile(good.c_str(), File().c_str(), nullptr), UTIL_NO_ACCESS);
    ExpectOld("held open");
}

TEST_F(Download, EndsWhenTheDiskIsFull) {
    const clsTempFolder small(L"Z:" + std::wstring(_wgetenv(L"TVUT22_SMALL_DISK")));
    WriteBytes(small / L"file", oldContents);
    EXPECT_EQ(UtilDownloadFile(AddressOf(L"/bytes/1000000").c_str(), (small / L"file").c_str(), nullptr),
              UTIL_FAILED);
    EXPECT_EQ(ReasonIn(log_), "cannot be written (112)");
    EXPECT_EQ(ReadBytes(small / L"file"), oldContents);
    EXPECT_EQ(small.Count(), 1);
}

TEST_F(Download, TellsProgressOnTheCallersThread) {
    for (const wchar_t* const path : {L"/bytes/1000000", L"/chunked/300000", L"/slow/30/10", L"/bytes/0"}) {
        scCalls calls;
        UtilDownloadOptions options = Options();
        calls.Watch(options);
        ASSERT_EQ(Fetch(AddressOf(path), options), UTIL_OK) << path;
        ASSERT_GE(calls.calls.size(), 2u) << path;
        EXPECT_EQ(calls.calls.front(), std::make_pair(0ull, 0ull)) << path;
        const ULONGLONG size = fs::file_size(File());
        EXPECT_EQ(calls.calls.back(), std::make_pair(size, size)) << path;
        EXPECT_TRUE(std::ranges::is_sorted(calls.calls, {}, [](auto& call) { return call.first; })) << path;
        for (const DWORD thread : calls.threads)
            EXPECT_EQ(thread, GetCurrentThreadId());
    }
}

TEST_F(Download, CanBeCancelledAtEveryCall) {
    const struct {
        const wchar_t* path;
        std::size_t most;
    } cases[] = {{L"/silent", 4}, {L"/stall/1000/10", 4}, {L"/slow/1000/10", 6}, {L"/bytes/5000", 0}};
    for (const auto& [path, most] : cases) {
        for (std::size_t at = 0; at <= most; ++at) {
            scCalls calls;
            calls.cancelAt = at;
            UtilDownloadOptions options = Options();
            calls.Watch(options);
            EXPECT_EQ(Fetch(AddressOf(path), options), UTIL_CANCELLED) << path << at;
            EXPECT_EQ(calls.calls.size(), at + 1) << path << at;
            ExpectOld(Narrow(path));
        }
    }
    // The last call is the one that knows it is complete; it can still be refused.
    scCalls calls;
    UtilDownloadOptions options = Options();
    calls.Watch(options);
    calls.onCall = [&] { calls.cancelAt = calls.calls.back().second == 5 ? 0 : SIZE_MAX; };
    EXPECT_EQ(Fetch(AddressOf(L"/bytes/5"), options), UTIL_CANCELLED);
    ExpectOld("the last call");
}

TEST_F(Download, WorksInAnyApartmentAndChangesNone) {
    for (const DWORD apartment :
         {DWORD(~0ul), DWORD{COINIT_APARTMENTTHREADED}, DWORD{COINIT_MULTITHREADED}}) {
        std::thread([&] {
            if (apartment != ~0ul)
                CoInitializeEx(nullptr, apartment);
            EXPECT_EQ(UtilDownloadFile(AddressOf(L"/bytes/9").c_str(), File().c_str(), nullptr), UTIL_OK);
            // Its answer tells what the thread has: nothing, the same or the other one.
            const HRESULT now = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            EXPECT_EQ(now, apartment == ~0ul                   ? S_OK
                           : apartment == COINIT_MULTITHREADED ? S_FALSE
                                                               : RPC_E_CHANGED_MODE);
        }).join();
    }
}

TEST_F(Download, ManyAtOnceAreEachWhole) {
    std::vector<std::thread> threads;
    std::atomic<int> good = 0;
    for (unsigned number = 0; number < 20; ++number) {
        threads.emplace_back([&, number] {
            const std::wstring path = L"/bytes/" + std::to_wstring(100000 + number % 5);
            const std::wstring file = folder_ / (L"many" + std::to_wstring(number / 2)); // two onto one
            good += UtilDownloadFile(AddressOf(path).c_str(), file.c_str(), nullptr) == UTIL_OK ? 1 : 0;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(good, 20);
    EXPECT_EQ(folder_.Count(), 11);
    for (int number = 0; number < 10; ++number) {
        const Bytes bytes = ReadBytes(folder_ / (L"many" + std::to_wstring(number)));
        EXPECT_TRUE(bytes.size() >= 100000 && bytes == ServedBytes(bytes.size())) << number;
    }
}

TEST_F(Download, LeavesTheFileWhenItsProcessEnds) {
    for (const wchar_t* const way : {L"exit", L"kill"}) {
        EXPECT_EQ(clsChild(std::wstring(way) + L" " + File()).ExitCodeUnlessItHangs(), 55u) << way;
        EXPECT_EQ(ReadBytes(File()), oldContents) << way;
    }
}

// A redirection to itself, which this system's service follows on until the process ends: in one of its own.
TEST_F(Download, EndsALoop) {
    EXPECT_EQ(clsChild(L"loop " + File()).ExitCodeUnlessItHangs(), DWORD{-UTIL_SERVER_REFUSED});
    EXPECT_EQ(clsChild(L"cancel " + File()).ExitCodeUnlessItHangs(), DWORD{-UTIL_CANCELLED});
    ExpectOld("loop");
}

// What a child process does: it ends while a transfer is under way, or returns the result.
int RunChild(std::wstring_view way, const wchar_t* file) {
    scCalls calls;
    const bool isLoop = way == L"loop" || way == L"cancel";
    calls.cancelAt = way == L"cancel" ? 0 : SIZE_MAX;
    calls.onCall = [&] {
        if (isLoop || calls.calls.back().first == 0)
            return;
        if (way == L"exit")
            ExitProcess(55);
        TerminateProcess(GetCurrentProcess(), 55);
    };
    UtilDownloadOptions options = Options();
    calls.Watch(options);
    return -UtilDownloadFile(AddressOf(isLoop ? L"/loop" : L"/stall/100000/50000").c_str(), file, &options);
}

} // namespace
} // namespace testing_prof

int wmain(int count, wchar_t** arguments) {
    if (count == 3)
        return testing_prof::RunChild(arguments[1], arguments[2]);
    ::testing::InitGoogleTest(&count, arguments);
    return RUN_ALL_TESTS();
}
