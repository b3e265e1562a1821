"""DNS queries, alarms and certificate checks through the real orvd: each request answered with the general
response under its own id and token, and each notification sample delivered with every value, certificate
bytes whole."""

import unittest

import harness
from harness import pb


class NetworkQueries(harness.DaemonTest):
    def test_requests_are_answered_with_the_general_response(self):
        daemon = self.start()
        daemon.connect()
        dns = pb.Request()
        dns.Reqid = 106
        dns.requestDnsQuery.Handle = 9
        dns.requestDnsQuery.Interface = "rmnet0"
        dns.requestDnsQuery.Hostname = "pcscf.sample.invalid"
        dns.requestDnsQuery.DnsServerList.extend(["192.0.2.53", "2001:db8::53"])
        alarm = pb.Request()
        alarm.Reqid = 901
        alarm.requestAlarmWakeUp.Id = 41
        verdict = pb.Request()
        verdict.Reqid = 902
        verdict.requestX509CertVerifyResult.Result = True
        verdict.requestX509CertVerifyResult.Reason = "e2e-reason-5523"
        for request, token in ((dns, 0x106), (alarm, 0x901), (verdict, 0x902)):
            daemon.send(request, token=token)
            self.assertEqual(self.assertResponse(request.Reqid, token).Result, 0)
        self.assertLogHas("I [IMS6.0]: DispatchDnsQuery()")
        self.assertLogHas("I [IMS6.0]: DispatchAlarmWakeUp()")
        self.assertLogHas("I [IMS6.0]: DispatchX509CertVerifyResult() result 1")
        self.assertLogLacks("e2e-reason-5523")

    def test_notifications_carry_the_stacks_values(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 20007"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 20007))
        answer = notify.dnsResponse
        self.assertEqual(answer.Hostname, "pcscf.sample.invalid")
        self.assertEqual(list(answer.IpAddrList), ["198.51.100.7", "2001:db8::5060", "203.0.113.44"])
        self.assertEqual((answer.Port, answer.Handle), (5062, 0x2007))

        self.assertEqual(daemon.control("notify 20001"), "ok")
        _, _, notify = daemon.read_notify()
        self.assertEqual(notify.Notifyid, 20001)
        self.assertEqual((notify.alarmWakeUp.Id, notify.alarmWakeUp.Delay), (41, 36000))

        self.assertEqual(daemon.control("notify 20002"), "ok")
        _, _, notify = daemon.read_notify()
        self.assertEqual((notify.Notifyid, notify.cancelAlarm.Id), (20002, 42))

        self.assertEqual(daemon.control("notify 20006"), "ok")
        _, _, notify = daemon.read_notify()
        self.assertEqual(notify.Notifyid, 20006)
        chain = notify.x509CertVerifyRequest
        self.assertEqual(list(chain.Cert),
                         [b"\x30\x82\x00\x0a\x00leaf\x00", b"\x30\x82\x00\x0b\x00\x00root\xff"])
        self.assertFalse(chain.HasField("KeyExchangeAlgo"))


if __name__ == "__main__":
    unittest.main()
