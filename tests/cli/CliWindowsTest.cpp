// quantix-cli.exe as a script on Windows talks to it: through pipes, one line at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <windows.h>

namespace quantix {
namespace {

// How long the test waits for the program's next byte or its end before it gives up: no
// measure of speed, only so that a program that waits for ever fails the test instead of
// hanging it.
constexpr ULONGLONG kWatchdogMs = 30000;

std::wstring wide(const std::string& utf8) {
    std::wstring text(utf8.size(), L'\0');
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(size > 0 ? size : 0));
    return text;
}

class Conversation {
public:
    explicit Conversation(const std::wstring& arguments) {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE inRead = nullptr;
        HANDLE outWrite = nullptr;
        if (!::CreatePipe(&inRead, &m_in, &inherited, 0) ||
            !::CreatePipe(&m_out, &outWrite, &inherited, 0)) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        ::SetHandleInformation(m_in, HANDLE_FLAG_INHERIT, 0);
        ::SetHandleInformation(m_out, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW start{};
        start.cb = sizeof start;
        start.dwFlags = STARTF_USESTDHANDLES;
        start.hStdInput = inRead;
        start.hStdOutput = outWrite;
        start.hStdError = outWrite; // both on one pipe, in the order written
        std::wstring command = L"\"" + wide(QUANTIX_CLI) + L"\" " + arguments;
        if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                              nullptr, nullptr, &start, &m_process))
            ADD_FAILURE() << "cannot start " << QUANTIX_CLI << ": " << ::GetLastError();
        ::CloseHandle(inRead);
        ::CloseHandle(outWrite);
    }
    ~Conversation() {
        endInput();
        if (m_out) ::CloseHandle(m_out);
        if (m_process.hProcess) {
            ::TerminateProcess(m_process.hProcess, 1);
            ::CloseHandle(m_process.hProcess);
            ::CloseHandle(m_process.hThread);
        }
    }
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    bool say(const std::string& text) {
        DWORD written = 0;
        return m_in &&
               ::WriteFile(m_in, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
               written == text.size();
    }
    void endInput() {
        if (m_in) ::CloseHandle(m_in);
        m_in = nullptr;
    }
    // What comes, up to `size` bytes; less at the end of the output or when the watchdog
    // gave up.
    std::string hear(std::size_t size) {
        std::string got;
        ULONGLONG waitingSince = ::GetTickCount64();
        while (m_out && got.size() < size && ::GetTickCount64() - waitingSince < kWatchdogMs) {
            DWORD ready = 0;
            if (!::PeekNamedPipe(m_out, nullptr, 0, nullptr, &ready, nullptr)) break; // ended
            if (ready == 0) {
                ::Sleep(10);
                continue;
            }
            char buffer[256];
            DWORD read = 0;
            const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(
                {sizeof buffer, size - got.size(), static_cast<std::size_t>(ready)}));
            if (!::ReadFile(m_out, buffer, wanted, &read, nullptr) || read == 0) break;
            got.append(buffer, read);
            waitingSince = ::GetTickCount64();
        }
        return got;
    }
    int end() {
        DWORD status = 1;
        if (::WaitForSingleObject(m_process.hProcess, static_cast<DWORD>(kWatchdogMs)) !=
            WAIT_OBJECT_0)
            ADD_FAILURE() << "the program did not end";
        ::GetExitCodeProcess(m_process.hProcess, &status);
        return static_cast<int>(status);
    }

private:
    HANDLE m_in = nullptr;
    HANDLE m_out = nullptr;
    PROCESS_INFORMATION m_process{};
};

// Each answer, an error too, is out before the program waits for the next line: the runtime
// holds standard error back when it is a pipe.
TEST(CliOnWindows, PipedLinesAreAnsweredAsTheyCome) {
    Conversation cli(L"-d \"" + wide(QUANTIX_SAMPLE_DIR) + L"\"");
    const struct {
        std::string said, answer;
    } lines[] = {
        {"1 m ft\n", "3.28084\r\n"},
        {"5+ m ft\n", "quantix-cli: line 2: Invalid Expression\r\n"},
        {"2 m ft\r\n1 m ft\r\n", "6.56168\r\n3.28084\r\n"},
    };
    for (const auto& line : lines) {
        ASSERT_TRUE(cli.say(line.said));
        ASSERT_EQ(cli.hear(line.answer.size()), line.answer) << line.said;
    }
    cli.endInput();
    EXPECT_EQ(cli.end(), 1); // a line failed
}

} // namespace
} // namespace quantix
