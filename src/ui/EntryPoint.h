#pragma once
// The one kind of holder behind an entry point into another subsystem's window: what the
// owning subsystem installed (InstallSubsystems installs every one at start-up), the name
// a call with nothing installed is reported by (ui/MissingPeer.h), and whether anything is
// installed. Every holder is listed by AllEntryPoints as it is built (each lives at
// namespace scope in its entry point's file), so the wiring can be checked whole.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>
#include <utility>

#include "ui/MissingPeer.h"

class EntryPointHolder {
public:
    explicit EntryPointHolder(QString name);
    virtual ~EntryPointHolder() = default;
    EntryPointHolder(const EntryPointHolder&) = delete;
    EntryPointHolder& operator=(const EntryPointHolder&) = delete;

    const QString& name() const { return name_; }
    virtual bool installed() const = 0;
    // Removes what is installed (the wiring's test, to see what InstallSubsystems installs).
    virtual void uninstall() = 0;
    // A call with nothing installed: logged and reported by name.
    void reportMissing() const { ReportMissingPeer(name_); }

private:
    QString name_;
};

// Every entry point's holder in this program.
const QList<EntryPointHolder*>& AllEntryPoints();

// The names of every entry point the program has, kept beside the holders: the wiring test
// checks that the holders are these, so a new entry point is added here as well.
QStringList EntryPointNames();

template <class Signature> class EntryPoint;

template <class R, class... Args> class EntryPoint<R(Args...)> final : public EntryPointHolder {
public:
    using Function = std::function<R(Args...)>;
    using EntryPointHolder::EntryPointHolder;

    // An empty function removes what was installed.
    void set(Function f) { f_ = std::move(f); }
    bool installed() const override { return bool(f_); }
    void uninstall() override { f_ = {}; }
    // Calls what is installed; with nothing installed reports it and answers R's empty value.
    R operator()(Args... args) const
    {
        if (f_) return f_(std::forward<Args>(args)...);
        reportMissing();
        if constexpr (!std::is_void_v<R>) return R {};
    }

private:
    Function f_;
};
