"""Supplementary services through the real orvd: each query answered in its own response field with the
stand-in's values, the settings and the document query by the general response, the XCAP message and GBA
material samples delivered whole, none of the GBA material or XCAP text in the log, and an XCAP message too
large for a frame dropped while the daemon serves on."""

import unittest

import harness
from harness import pb

# Each request of the area, the envelope field its sub-message goes in, and the response field its answer
# comes in.
ROWS = [
    (301, "RequestGetSsDivinfo", "ResponseSsDivinfo"),
    (302, "RequestGetSsIcbinfo", "ResponseSsIcbinfo"),
    (303, "RequestGetSsOcbinfo", "ResponseSsOcbinfo"),
    (304, "RequestGetSsOipinfo", "ResponseSsGetOipinfo"),
    (305, "RequestGetSsOirinfo", "ResponseSsGetOirinfo"),
    (310, "RequestGetSsCwinfo", "ResponseSsGetCwinfo"),
    (314, "RequestGetSsSdinfo", "generalResponse"),
    (306, "RequestSetSsDivinfo", "generalResponse"),
    (307, "RequestSetSsBarrinfo", "generalResponse"),
    (308, "RequestSetSsBarrinfo", "generalResponse"),
    (309, "RequestSetSsOirinfo", "generalResponse"),
    (311, "RequestSetSsCwinfo", "generalResponse"),
    (312, "RequestSsUpdateGbaKey", "generalResponse"),
    (313, "RequestSsUpdateDns", "generalResponse"),
    (315, "requestSsUpdateRouteResult", "generalResponse"),
    (316, "RequestSsResetConfigure", "generalResponse"),
]

# The stand-in's GBA material sample (host/vyx-ims/records_ss_settings.cpp).
GBA_MATERIAL = {
    "Gbatype": "gba-me-sample",
    "Ck": "ck-sample-10019",
    "Ik": "ik-sample-10019",
    "Nonce": "bm9uY2Utc2FtcGxlLTEwMDE5",
    "Lifetime": "lifetime-2027-01-01T00:00:00Z",
    "Btid": "btid-sample@bsf.ims.invalid",
}


def query(request_id, field, impu):
    request = pb.Request()
    request.Reqid = request_id
    sub = getattr(request, field)
    sub.Impu = impu
    return request


class SupplementaryServices(harness.DaemonTest):
    def test_every_request_is_answered_in_its_own_field(self):
        daemon = self.start()
        daemon.connect()
        for request_id, request_field, response_field in ROWS:
            request = pb.Request()
            request.Reqid = request_id
            getattr(request, request_field).SetInParent()
            token = 0x55000000 + request_id
            daemon.send(request, token=token)
            with self.subTest(request=request_id):
                self.assertResponse(request_id, token, response_field)

    def test_diversion_answer_carries_the_stand_ins_values(self):
        daemon = self.start()
        daemon.connect()
        request = pb.Request()
        request.Reqid = 301
        request.RequestGetSsDivinfo.SsType = 3
        request.RequestGetSsDivinfo.MediaType = 4
        request.RequestGetSsDivinfo.Impu = "sip:e2e-div@ims.example"
        daemon.send(request, token=0x301)
        size, kind, token, message = daemon.read_frame()
        self.assertEqual((kind, token), (1, 0x301))
        response = pb.Response()
        response.ParseFromString(message)
        self.assertEqual(response.Resid, 301)
        info = response.ResponseSsDivinfo
        self.assertTrue(info.ServiceActivation)
        self.assertEqual((info.NoReplyTimer, info.RuleId, info.CfType), (25, "rule-cfnr-301", 3))
        self.assertEqual(list(info.SsStatus), [True, False, True])
        self.assertEqual(list(info.Target), ["tel:+15550301", "sip:voicemail@ims.example"])
        self.assertEqual(list(info.MediaType), [1, 4, 5])
        # The error -1 keeps its bits in the uint32 field.
        self.assertEqual(info.Error, 4294967295)
        self.assertEqual(info.ErrorStr, "diversion sample error")
        # The forwarding element 9 lies outside SSForwardTo: this parser files it among the unknown fields,
        # but the daemon sent it in FwdElm (field 6), after the element 2, in the stack's order.
        self.assertEqual(list(info.FwdElm), [2])
        self.assertIn(b"\x30\x02\x30\x09", message)
        self.assertLogHas("I [IMS6.0]: DispatchSSGetDivInfo()")
        self.assertLogHas("I [IMS6.0]: ResponseSSDivInfoResponse()")

    def test_barring_and_status_answers_fill_their_own_fields(self):
        daemon = self.start()
        daemon.connect()
        daemon.send(query(302, "RequestGetSsIcbinfo", "sip:e2e-icb@ims.example"), token=0x302)
        incoming = self.assertResponse(302, 0x302, "ResponseSsIcbinfo")
        self.assertEqual((incoming.RuleId, incoming.CbType, incoming.SibTarget), ("rule-cb-302", 6, "sib-target-302"))
        self.assertEqual((list(incoming.SsStatus), list(incoming.MediaType), list(incoming.Allow)),
                         ([False, True], [3], [True, True, False]))
        self.assertEqual((incoming.Error, incoming.ErrorStr), (409, "barring sample error 302"))

        daemon.send(query(303, "RequestGetSsOcbinfo", "sip:e2e-ocb@ims.example"), token=0x303)
        outgoing = self.assertResponse(303, 0x303, "ResponseSsOcbinfo")
        self.assertEqual(outgoing.RuleId, "rule-cb-303")
        self.assertFalse(outgoing.HasField("SibTarget"))

        # 305's answer is in field 13, 304's in field 14.
        daemon.send(query(305, "RequestGetSsOirinfo", "sip:e2e-oir@ims.example"), token=0x305)
        restriction = self.assertResponse(305, 0x305, "ResponseSsGetOirinfo")
        self.assertEqual((restriction.ServiceActivation, restriction.Error, restriction.ErrorStr),
                         (True, 409, "status sample error 305"))
        self.assertEqual(pb.Response.DESCRIPTOR.fields_by_name["ResponseSsGetOirinfo"].number, 13)
        daemon.send(query(304, "RequestGetSsOipinfo", "sip:e2e-oip@ims.example"), token=0x304)
        self.assertEqual(self.assertResponse(304, 0x304, "ResponseSsGetOipinfo").ErrorStr, "status sample error 304")

        daemon.send(query(314, "RequestGetSsSdinfo", "sip:e2e-sd@ims.example"), token=0x314)
        self.assertEqual(self.assertResponse(314, 0x314).Result, 0)
        self.assertLogHas("I [IMS6.0]: DispatchSSGetSDInfo()")

    def test_gba_material_reaches_the_client_and_no_log_line(self):
        daemon = self.start(env={"VYX_LOG_LEVEL": "1000"})
        daemon.connect()
        self.assertEqual(daemon.control("notify 10019"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 10019))
        material = notify.SsGetGbaKey
        self.assertEqual({f.name: v for f, v in material.ListFields()}, GBA_MATERIAL)

        key = pb.Request()
        key.Reqid = 312
        key.RequestSsUpdateGbaKey.GbaKey = "e2e-gba-key-31207"
        daemon.send(key, token=0x312)
        self.assertResponse(312, 0x312)
        self.assertLogHas("D [IMS6.0]: IMS_onNotify() Notify Id:10019")
        self.assertLogHas("V [IMS6.0]: NotifySsRequestGenKey()")
        for value in list(GBA_MATERIAL.values()) + ["e2e-gba-key-31207"]:
            self.assertLogLacks(value)

    def test_dns_interface_is_logged_at_debug_above_log_level_one(self):
        daemon = self.start(env={"VYX_LOG_LEVEL": "1"})
        daemon.connect()
        dns = pb.Request()
        dns.Reqid = 313
        dns.RequestSsUpdateDns.DnsList.extend(["192.0.2.53", "192.0.2.53"])
        dns.RequestSsUpdateDns.Iface = "rmnet-e2e1"
        daemon.send(dns, token=1)
        self.assertResponse(313, 1)
        self.assertLogLacks("rmnet-e2e1")
        self.assertEqual(daemon.control("loglevel 2"), "ok")
        dns.RequestSsUpdateDns.Iface = "rmnet-e2e2"
        daemon.send(dns, token=2)
        self.assertResponse(313, 2)
        self.assertLogHas("D [IMS6.0]: DispatchSSUpdateDns() rmnet-e2e2")

    def test_an_xcap_message_too_large_for_a_frame_is_dropped_and_serving_goes_on(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 10018"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 10018))
        message = notify.XcapMessage
        self.assertEqual((message.Handle, message.Direction), (0x1018, 1))
        self.assertTrue(message.XcapMessage.startswith("PUT /simservs"))
        self.assertLogLacks("simservs")

        # The same notification with a 40000-byte text: its frame length, as the daemon reports it.
        message.XcapMessage = "x" * 40000
        frame_length = 12 + len(notify.SerializeToString())
        self.assertGreater(frame_length, 32768)
        self.assertEqual(daemon.control("notify 10018 40000"), "ok")
        self.assertLogHas("E [IMS6.0]: IMS: packet larger than 32768 (%d)" % frame_length)
        self.assertTrue(daemon.quiet())

        daemon.send(query(310, "RequestGetSsCwinfo", "sip:e2e-cw@ims.example"), token=0x310)
        self.assertEqual(self.assertResponse(310, 0x310, "ResponseSsGetCwinfo").ErrorStr, "status sample error 310")
        self.assertEqual(daemon.control("notify 10018 100"), "ok")
        kind, _, notify = daemon.read_notify()
        self.assertEqual((kind, notify.Notifyid, len(notify.XcapMessage.XcapMessage)), (2, 10018, 100))
        self.assertIsNone(daemon.process.poll())


if __name__ == "__main__":
    unittest.main()
