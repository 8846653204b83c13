#pragma once
// An entry point into another subsystem's window called while nothing is installed behind
// it: a wiring fault (InstallSubsystems installs every one at start-up). The call still does
// what it would with no window (nothing, or an empty answer); it is logged, and the handler,
// when one is set, is told which entry point it was (the tests' main fails the test).
#include <QString>
#include <functional>

void ReportMissingPeer(const QString& entryPoint);
// Answers the handler it replaces.
std::function<void(const QString&)> SetMissingPeerHandler(std::function<void(const QString& entryPoint)> handler);
