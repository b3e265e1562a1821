"""Capability exchange by OPTIONS through the real orvd: request 751 answered by the general response with
its token, request 750 unanswered, and the stand-in's OPTIONS report reaching the client with its reason and
its tags, a number outside FeatureTag among them, unchanged."""

import unittest

import harness
from harness import pb

NOTIFY_KIND = 2


def varint(data, at):
    value, shift = 0, 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            return value, at


def fields(data):
    """The (number, value) pairs of a message's bytes, in order: a varint's number, a length-delimited
    field's bytes."""
    out, at = [], 0
    while at < len(data):
        key, at = varint(data, at)
        number, wire_type = key >> 3, key & 7
        if wire_type == 0:
            value, at = varint(data, at)
        elif wire_type == 2:
            length, at = varint(data, at)
            value, at = data[at:at + length], at + length
        else:
            raise ValueError("wire type %d" % wire_type)
        out.append((number, value))
    return out


class Options(harness.DaemonTest):
    def test_cap_exchange_is_answered_and_750_is_not(self):
        daemon = self.start()
        daemon.connect()
        unrouted = pb.Request()
        unrouted.Reqid = 750
        unrouted.requestCapabilityExchange.Handle = 0x750
        unrouted.requestCapabilityExchange.Uri = "sip:peer@ims.sample.invalid"
        daemon.send(unrouted, token=0x7500BEEF)

        request = pb.Request()
        request.Reqid = 751
        request.requestOptionsCapExchange.Handle = 0x751
        request.requestOptionsCapExchange.Uri = "sip:peer@ims.sample.invalid"
        request.requestOptionsCapExchange.MyFeatures.extend([3, 0, 3])
        daemon.send(request, token=0x7510BEEF)
        # The first frame answers 751: 750 got none.
        general = self.assertResponse(751, 0x7510BEEF)
        self.assertEqual((general.Handle, general.Result), (0, 0))
        self.assertTrue(daemon.quiet())
        self.assertLogHas("E [IMS6.0]: unsupported request code 750")
        self.assertLogHas("I [IMS6.0]: DispatchOptionsCapExchange()")

    def test_options_report_reaches_the_client_with_the_stacks_reason_and_tags(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 15001"), "ok")
        size, kind, token, message = daemon.read_frame()
        self.assertEqual((kind, token), (NOTIFY_KIND, 0))
        notify = pb.Notify()
        notify.ParseFromString(message)
        self.assertEqual(notify.Notifyid, 15001)
        info = notify.optionsReceivedInfo
        self.assertEqual((info.SessionId, info.RemoteUri, info.IsResponse, info.Success),
                         (0x1501, "sip:remote-15001@options.sample.invalid", True, False))
        self.assertEqual(info.Reason, pb.Notify.OptionsReceivedInfo.FAILURE_OTHERS)
        # The parser sets 40 aside, so the bytes show the tags as the daemon sent them.
        envelope = fields(message)
        self.assertEqual([number for number, _ in envelope], [1, 120])
        self.assertEqual(fields(envelope[1][1]),
                         [(1, 0x1501), (2, b"sip:remote-15001@options.sample.invalid"), (3, 1), (4, 0), (5, 8),
                          (6, 12), (6, 40), (6, 3)])
        self.assertLogHas("D [IMS6.0]: NotifyOptionsReceived()")


if __name__ == "__main__":
    unittest.main()
