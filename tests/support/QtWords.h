#pragma once
// Keeps every word a widget asks Qt's translation for while it lives: installed on top of
// the program's catalogue, it answers nothing itself, so the catalogue still translates.
#include <QCoreApplication>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QTranslator>

struct QtWord {
    QString context, source, disambiguation;
    friend bool operator==(const QtWord& a, const QtWord& b)
    {
        return a.context == b.context && a.source == b.source && a.disambiguation == b.disambiguation;
    }
    friend size_t qHash(const QtWord& w, size_t seed = 0)
    {
        return qHashMulti(seed, w.context, w.source, w.disambiguation);
    }
};

class QtWordRecorder : public QTranslator {
public:
    QtWordRecorder() { QCoreApplication::installTranslator(this); }
    ~QtWordRecorder() override { QCoreApplication::removeTranslator(this); }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int) const override
    {
        if (!context || !source || !*source) return QString();
        const QMutexLocker lock(&mutex_);
        words_.insert({QString::fromUtf8(context), QString::fromUtf8(source), QString::fromUtf8(disambiguation)});
        return QString();
    }
    QSet<QtWord> words() const
    {
        const QMutexLocker lock(&mutex_);
        return words_;
    }

private:
    mutable QMutex mutex_;
    mutable QSet<QtWord> words_;
};
