// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/ClientKey.h"

#include <QtTest>

class TestClientKey : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void addressesAndNetworks_data();
    void addressesAndNetworks();
};

void TestClientKey::keys_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("key");
    QTest::newRow("IPv4") << "198.51.100.7" << "198.51.100.7";
    QTest::newRow("IPv4 mapped into IPv6") << "::ffff:198.51.100.7" << "198.51.100.7";
    QTest::newRow("IPv6 by its /64") << "2001:db8:1:2:3:4:5:6" << "2001:db8:1:2::/64";
    QTest::newRow("another host of that /64") << "2001:db8:1:2:ffff::1" << "2001:db8:1:2::/64";
    QTest::newRow("the next /64") << "2001:db8:1:3::1" << "2001:db8:1:3::/64";
    QTest::newRow("IPv6 loopback") << "::1" << "::/64";
    QTest::newRow("no address") << "unknown" << "unknown";
}

void TestClientKey::keys()
{
    QFETCH(QString, address);
    QFETCH(QString, key);
    QCOMPARE(ClientKey::of(address), key);
}

void TestClientKey::addressesAndNetworks_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("exact");
    QTest::addColumn<QString>("network");
    QTest::newRow("IPv4") << "198.51.100.7" << "198.51.100.7" << "198.51.100.0/24";
    QTest::newRow("IPv4 mapped into IPv6") << "::ffff:198.51.100.7" << "198.51.100.7" << "198.51.100.0/24";
    QTest::newRow("IPv6") << "2001:db8:aa:bb::1" << "2001:db8:aa:bb::1" << "2001:db8:aa:bb::/64";
    QTest::newRow("IPv6 written long") << "2001:0db8:00aa:00bb:0:0:0:1" << "2001:db8:aa:bb::1" << "2001:db8:aa:bb::/64";
    QTest::newRow("IPv6 with a scope") << "fe80::1%eth0" << "fe80::1" << "fe80::/64";
    QTest::newRow("no address") << "unknown" << "unknown" << "unknown";
}

void TestClientKey::addressesAndNetworks()
{
    QFETCH(QString, address);
    QFETCH(QString, exact);
    QFETCH(QString, network);
    QCOMPARE(ClientKey::addressOf(address), exact);
    QCOMPARE(ClientKey::networkOf(address), network);
}

QTEST_GUILESS_MAIN(TestClientKey)
#include "tst_clientkey.moc"
