#pragma once
// The program's start on a database it must refuse, as the data tests drive it.
#include <QString>
#include <gtest/gtest.h>

#include "data/AppDatabase.h"

// The start that must stop on its database: the message it stops with. Opening the database
// (`opened` says what that would have meant) or asking the user instead is a failure.
inline QString StartStopMessage(const char* opened)
{
    try {
        OpenDatabase();
        ADD_FAILURE() << opened;
    } catch (const DatabaseOpenCancelled&) {
        ADD_FAILURE() << "asked instead of stopping";
    } catch (const DbError& e) {
        return e.message();
    }
    return QString();
}
