/*
 * Checks that connectGuarded keeps exceptions of signal handlers from passing through Qt's emit. A
 * handler's exception is parked instead, and takeEventException hands it over once and clears it.
 * The tests trigger handlers by renaming the sender, which calls them before setObjectName
 * returns.
 */
#include "platform/gui/ConnectGuarded.h"

#include "platform/Exception.h"

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quantix {
namespace {

// objectNameChanged(QString) serves as a signal with an argument; no moc needed.
class Receiver : public QObject {
public:
    QString seen;
    int calls = 0;
    void takeName(const QString& name) {
        seen = name;
        ++calls;
    }
    void count() { ++calls; }
    void fail() { throw Exception("handler failed"); }
};

class ConnectGuardedTest : public ::testing::Test {
protected:
    // The parked exception lives outside the fixture, so it is taken here to keep one test's error
    // from showing up in the next.
    void TearDown() override { takeEventException(); }
    QObject sender;
    Receiver receiver;
};

std::string parkedMessage() {
    try {
        // Rethrowing is the way to reach the text behind an exception_ptr. Nothing parked gives an
        // empty string.
        if (std::exception_ptr e = takeEventException()) std::rethrow_exception(e);
    } catch (const std::exception& e) {
        return e.what();
    }
    return std::string();
}

TEST_F(ConnectGuardedTest, WhatAHandlerThrowsIsParkedInsteadOfLeavingTheEmit) {
    connectGuarded(&sender, &QObject::objectNameChanged, &receiver, &Receiver::fail);
    connectGuarded(&sender, &QObject::objectNameChanged, &receiver,
                   [] { throw Exception("lambda failed"); });
    EXPECT_NO_THROW(sender.setObjectName(QStringLiteral("a")));
    // Both ran; the first error parked is the one shown.
    EXPECT_EQ(parkedMessage(), "handler failed");
    // The lambda's error was not queued behind the first one, so nothing is left to take.
    EXPECT_EQ(parkedMessage(), "");
}

TEST_F(ConnectGuardedTest, HandlersTakeAsManyOfTheSignalsArgumentsAsTheyName) {
    connectGuarded(&sender, &QObject::objectNameChanged, &receiver, &Receiver::takeName);
    connectGuarded(&sender, &QObject::objectNameChanged, &receiver, &Receiver::count);
    QString fromLambda;
    connectGuarded(&sender, &QObject::objectNameChanged, &receiver,
                   [&fromLambda](const QString& name) { fromLambda = name; });
    sender.setObjectName(QStringLiteral("metre"));
    EXPECT_EQ(receiver.seen, "metre");
    EXPECT_EQ(fromLambda, "metre");
    // takeName and count each add one; the lambda does not touch the counter.
    EXPECT_EQ(receiver.calls, 2);
    EXPECT_FALSE(takeEventException());
}

TEST_F(ConnectGuardedTest, TheConnectionEndsWithTheReceiver) {
    int calls = 0;
    auto shortLived = std::make_unique<QObject>();
    connectGuarded(&sender, &QObject::objectNameChanged, shortLived.get(), [&calls] { ++calls; });
    sender.setObjectName(QStringLiteral("a"));
    shortLived.reset();
    // The name must differ from "a", because Qt emits objectNameChanged only on a real change.
    sender.setObjectName(QStringLiteral("b"));
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace quantix
