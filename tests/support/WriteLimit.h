#pragma once
// Makes every write of this process that grows a file past `bytes` fail (EFBIG), as a
// full disk or an unwritable folder would, for the life of the object. Works for root
// too, where a read-only folder does not stop writes.
#include <csignal>
#include <sys/resource.h>

class ScopedWriteLimit {
public:
    explicit ScopedWriteLimit(rlim_t bytes)
    {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~ScopedWriteLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    ScopedWriteLimit(const ScopedWriteLimit&) = delete;
    ScopedWriteLimit& operator=(const ScopedWriteLimit&) = delete;

private:
    rlimit old_ {};
    void (*oldHandler_)(int) = nullptr;
};
