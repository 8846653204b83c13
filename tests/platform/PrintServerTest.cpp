// A connection of ours to the print server that is dropped mid-document: what it still
// holds for the server is thrown away, never delivered once the server reads again. An
// answer still coming at the deadline is given up there as too slow; none, as no answer.
#include <QByteArray>
#include <cerrno>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/PrintServer.h"
#include "support/PrivateCups.h"

namespace {

// A server on 127.0.0.1 that takes a connection and reads nothing until asked, with a
// small receive buffer: what a client writes then waits in the client's own buffers.
class StalledServer {
public:
    StalledServer()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int small = 4096;
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd_, 4) == 0
            && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port_ = ntohs(addr.sin_port);
    }
    ~StalledServer()
    {
        if (client_ >= 0) ::close(client_);
        ::close(fd_);
    }
    int port() const { return port_; }
    bool accept()
    {
        pollfd p {fd_, POLLIN, 0};
        if (::poll(&p, 1, kHangMs) <= 0) return false;
        client_ = ::accept(fd_, nullptr, nullptr);
        return client_ >= 0;
    }
    // Reads to the end; false when the end was a reset rather than an orderly close.
    bool readToTheEnd(qint64* bytes)
    {
        char buf[65536];
        *bytes = 0;
        for (;;) {
            pollfd p {client_, POLLIN, 0};
            if (::poll(&p, 1, kHangMs) <= 0) return true;
            const ssize_t n = ::read(client_, buf, sizeof buf);
            if (n == 0) return true;
            if (n < 0) return errno != ECONNRESET;
            *bytes += n;
        }
    }

private:
    int fd_ = -1, client_ = -1, port_ = 0;
};

// Writes to the stalled server until the deadline gives up on it.
void writeUntilGivenUp(PrintServer::Connection& c)
{
    const QByteArray chunk(1 << 20, 'x');
    for (int i = 0; i < 64; ++i)
        if (httpWrite2(c.get(), chunk.constData(), size_t(chunk.size())) < 0) return;
    ADD_FAILURE() << "the stalled server took 64 MB";
}

TEST(PrintServer, AnAbortedConnectionDiscardsWhatItStillHeldForTheServer)
{
    const int deadline = PrintServer::deadline();
    PrintServer::setDeadline(500);
    struct Case {
        const char* name;
        bool abort;
    };
    for (const Case& c : {Case {"closed", false}, Case {"aborted", true}}) {
        SCOPED_TRACE(c.name);
        StalledServer server;
        ASSERT_GT(server.port(), 0);
        const ScopedCupsServer name(QByteArray("127.0.0.1:") + QByteArray::number(server.port()));
        auto conn = std::make_unique<PrintServer::Connection>();
        ASSERT_TRUE(*conn);
        ASSERT_TRUE(server.accept());
        writeUntilGivenUp(*conn);
        EXPECT_TRUE(conn->expired());
        if (c.abort)
            conn->abort();
        else
            conn.reset();
        qint64 bytes = 0;
        const bool orderly = server.readToTheEnd(&bytes);
        // An orderly close still delivers every byte it held (the server then reads the
        // rest of a document); an abort resets the connection and they never arrive.
        EXPECT_EQ(orderly, !c.abort) << bytes << " bytes read";
    }
    PrintServer::setDeadline(deadline);
}

// The scheduler's answer to the listing of printers, passed on through a relay: a whole
// answer within the deadline is no failure, however many late pieces it comes in; one
// still coming at the deadline is given up there as too slow (not as no answer, and not
// as a printer that is missing), even when only its first byte came. No byte at all, the
// scheduler behind the relay stopped, is no answer.
TEST(PrintServer, AnAnswerIsWholeWithinTheDeadlineOrGivenUpAsTooSlow)
{
    PrivateCups cups;
    if (!cups.ok()) GTEST_SKIP() << "cupsd cannot start here: " << cups.whyNot().toStdString();
    RawListener printer;
    ASSERT_TRUE(cups.addRawQueue("struk", printer.port()));
    const int deadline = PrintServer::deadline();
    PrintServer::setDeadline(1500);
    struct Case {
        const char* name;
        int delayMs, pieces;
        bool stopped, whole, slow;
    };
    const Case cases[] = {
        {"in two pieces, each 100 ms late", 100, 2, false, true, false},
        {"one byte every 50 ms", 50, SlowScheduler::kByteByByte, false, false, true},
        {"its first byte at once, then none", 50, SlowScheduler::kByteByByte, true, false, true},
        {"no byte", 100, 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlowScheduler relay(cups.socketPath(), c.delayMs, c.pieces);
        ASSERT_TRUE(relay.listening());
        if (c.stopped) {
            ASSERT_TRUE(cups.freeze());
        }
        const int waitedBefore = PrintServer::DeadlinesWaitedOut();
        {
            PrintServer::Connection conn;
            ASSERT_TRUE(conn);
            cups_dest_t* dest = conn.dest("struk");
            EXPECT_EQ(dest != nullptr, c.whole);
            if (dest) cupsFreeDests(1, dest);
            EXPECT_EQ(conn.expired(), !c.whole);
            EXPECT_EQ(conn.tooSlow(), c.slow);
        }
        EXPECT_EQ(PrintServer::DeadlinesWaitedOut() - waitedBefore, c.whole ? 0 : 1);
        EXPECT_GT(relay.connections(), 0);
        cups.thaw();
    }
    PrintServer::setDeadline(deadline);
}

}  // namespace
