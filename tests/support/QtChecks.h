#pragma once
// Qt's check macros as GoogleTest assertions. The test binaries run GoogleTest, not
// QTest::qExec: there a failing QVERIFY, QCOMPARE or QTRY_* only returns from the function
// and the test still passes. Every test file gets this header first (a forced include), so
// each of these checks fails its test with a fatal failure, as ASSERT_* does, and returns
// from the function it is in, as the Qt macro does.
//
// A QTRY_* check runs the window's events until its condition holds or the time is up
// (kHangMs unless given) and evaluates a condition that came true only once: a condition with
// a side effect (a semaphore's tryAcquire) is not asked a second time.
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>

// How long a test waits for something that must happen (a worker starting or ending, a
// window or a file appearing, a condition coming true) before it calls it a hang. A test
// never measures speed: this bound only stops a test that would otherwise wait for ever,
// so it is long enough for a loaded two-core machine and shorter than CTest's time-out.
inline constexpr int kHangMs = 120000;

namespace QtChecks {

// A value as Qt's own checks show it, or as GoogleTest prints it where Qt has no text.
template <typename T> std::string Describe(const T& value)
{
    if (char* text = QTest::toString(value)) {
        std::string s(text);
        delete[] text;
        return s;
    }
    return ::testing::PrintToString(value);
}

// Equal in QCOMPARE's sense: two values of one floating kind compare fuzzily (an expected
// zero takes any actual that is fuzzily zero, infinities and NaN match their own kind);
// everything else with ==.
template <typename A, typename E> bool Equal(const A& actual, const E& expected)
{
    if constexpr (std::is_same_v<A, E> && std::is_floating_point_v<A>) {
        if (std::isnan(expected)) return std::isnan(actual);
        if (std::isinf(expected)) return std::isinf(actual) && (actual < 0) == (expected < 0);
        if (qFuzzyIsNull(expected)) return qFuzzyIsNull(actual);
        return qFuzzyCompare(actual, expected);
    } else {
        return actual == expected;
    }
}

template <typename A, typename E>
::testing::AssertionResult Compare(const char* check, const char* actualText, const char* expectedText, const A& actual,
                                   const E& expected)
{
    if (Equal(actual, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << check << "(" << actualText << ", " << expectedText << ")\n"
                                         << "  Actual:   " << Describe(actual) << "\n"
                                         << "  Expected: " << Describe(expected);
}

}  // namespace QtChecks

#undef QVERIFY
#undef QVERIFY2
#undef QCOMPARE
#undef QFAIL
#undef QSKIP
#undef QTRY_VERIFY
#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY2
#undef QTRY_VERIFY2_WITH_TIMEOUT
#undef QTRY_COMPARE
#undef QTRY_COMPARE_WITH_TIMEOUT
// These mean something only under QTest::qExec (data rows, expected failures): a test that
// used one would check nothing, so it does not build.
#undef QEXPECT_FAIL
#undef QFETCH
#undef QFETCH_GLOBAL

#define QVERIFY(statement)                                                                                             \
    do {                                                                                                               \
        if (!static_cast<bool>(statement)) GTEST_FAIL() << "QVERIFY(" #statement ") is false";                         \
    } while (false)

#define QVERIFY2(statement, description)                                                                               \
    do {                                                                                                               \
        if (!static_cast<bool>(statement)) GTEST_FAIL() << "QVERIFY(" #statement ") is false: " << (description);      \
    } while (false)

#define QCOMPARE(actual, expected)                                                                                     \
    do {                                                                                                               \
        if (const ::testing::AssertionResult qtcheck_result                                                            \
            = ::QtChecks::Compare("QCOMPARE", #actual, #expected, (actual), (expected));                               \
            !qtcheck_result)                                                                                           \
            GTEST_FAIL() << qtcheck_result.message();                                                                  \
    } while (false)

#define QFAIL(message) GTEST_FAIL() << (message)
#define QSKIP(message) GTEST_SKIP() << (message)

#define QTRY_VERIFY2_WITH_TIMEOUT(expr, description, timeout)                                                          \
    do {                                                                                                               \
        if (!QTest::qWaitFor([&]() -> bool { return static_cast<bool>(expr); }, (timeout)))                            \
            GTEST_FAIL() << "QTRY_VERIFY(" #expr ") still false after " << (timeout) << " ms: " << (description);      \
    } while (false)

#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout) QTRY_VERIFY2_WITH_TIMEOUT(expr, "", timeout)
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, kHangMs)
#define QTRY_VERIFY2(expr, description) QTRY_VERIFY2_WITH_TIMEOUT(expr, description, kHangMs)

// On a time-out the values are taken once more for the message; a comparison that came
// true in that last look passes.
#define QTRY_COMPARE_WITH_TIMEOUT(expr, expected, timeout)                                                             \
    do {                                                                                                               \
        if (QTest::qWaitFor([&]() -> bool { return ::QtChecks::Equal((expr), (expected)); }, (timeout))) break;        \
        if (const ::testing::AssertionResult qtcheck_result                                                            \
            = ::QtChecks::Compare("QTRY_COMPARE", #expr, #expected, (expr), (expected));                               \
            !qtcheck_result)                                                                                           \
            GTEST_FAIL() << qtcheck_result.message() << "\n  after " << (timeout) << " ms";                            \
    } while (false)

#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, kHangMs)
