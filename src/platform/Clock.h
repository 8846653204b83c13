#pragma once
// The time a window shows and stores comes from one injectable clock, so tests can
// stand on a fixed date and time.
#include <QDateTime>
#include <memory>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    QTime time() const { return now().time(); }

    // The application's clock (the system clock unless a test installed another).
    static Clock& instance();
    static void install(std::shared_ptr<Clock> clock);  // nullptr restores the system clock
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime t) : t_(std::move(t)) { }
    QDateTime now() const override { return t_; }
    void set(const QDateTime& t) { t_ = t; }
    void advanceSecs(int s) { t_ = t_.addSecs(s); }

private:
    QDateTime t_;
};
