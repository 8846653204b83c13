#pragma once
// A read of several statements on one snapshot of a database that other processes write,
// opened with what must hold at any moment: the file whole and the save lock free.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "data/SaveLock.h"

struct CheckedSnapshot : coretest::SnapshotRead {
    explicit CheckedSnapshot(ConnectionPtr c) : SnapshotRead(std::move(c))
    {
        EXPECT_EQ(db->scalar("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(SaveLock::CurrentStatus(db), "y");
    }
};
