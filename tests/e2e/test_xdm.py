"""XDM through the real orvd: every XDM request answered by an XdmGeneralResponse with its own rid and the
result pairs in key order; the stand-in's GBA and AKA requests delivered with their protocol identifiers'
zero bytes; contact lists of N contacts, or a null list, delivered with their empty strings left out; a list
too large for one frame dropped with its log line, and the daemon still answering afterwards; no credential
in the log."""

import re
import unittest

import harness
from harness import pb

# The stand-in's answer to every XDM request: status 200, an ETag naming the request, three result entries.
def stand_in_pairs(request_id):
    return [("content-type", "application/xcap-el+xml"), ("empty-entry", ""),
            ("x-xdm-request", "xdm-%d" % request_id)]


def fetch_request(rid):
    request = pb.Request()
    request.Reqid = 804
    fetch = request.requestXdmFetchDocument
    fetch.Rid = rid
    fetch.Impu = "sip:e2e-user@xdm.sample.invalid"
    fetch.Type = 2
    fetch.Name = "index"
    fetch.NodeSelector.Node = "list"
    fetch.NodeSelector.Pos = 1
    fetch.AccessToken = "e2e-access-token-804"
    return request


class Xdm(harness.DaemonTest):
    def assertXdmAnswer(self, request_id, token, rid):
        answer = self.assertResponse(request_id, token, "xdmGeneralResponse")
        self.assertEqual((answer.Rid, answer.Success, answer.StatusCode, answer.Etag),
                         (rid, True, 200, '"etag-%d"' % request_id))
        self.assertFalse(answer.HasField("Reason"))
        self.assertFalse(answer.HasField("RetryAfter"))
        self.assertEqual([(pair.Key, pair.Value) for pair in answer.Result], stand_in_pairs(request_id))
        self.assertTrue(answer.Result[1].HasField("Value"))
        return answer

    def test_fetch_document_is_answered_with_its_rid_and_the_pairs_in_key_order(self):
        daemon = self.start()
        daemon.connect()
        daemon.send(fetch_request(0x80000804), token=0x8040BEEF)
        self.assertXdmAnswer(804, 0x8040BEEF, 0x80000804)
        self.assertLogHas("I [IMS6.0]: DispatchXdmFetchDocument()")
        self.assertLogHas("I [IMS6.0]: ResponseXdmGeneralResponse()")
        self.assertLogLacks("e2e-access-token")
        self.assertLogLacks("e2e-user")

    def test_every_xdm_request_is_answered_with_its_rid(self):
        daemon = self.start()
        daemon.connect()
        requests = []
        gba = pb.Request(Reqid=801)
        gba.requestXdmUpdateGbaData.Rid = 0x801
        gba.requestXdmUpdateGbaData.Imsi = "001019876543210"
        gba.requestXdmUpdateGbaData.GbaUiccSupported = True
        requests.append((gba, 0x801))
        aka = pb.Request(Reqid=802)
        aka.requestXdmUpdateAkaResp.Sid = 0x8021
        aka.requestXdmUpdateAkaResp.AkaResp = b"\x00\xffe2e-aka-802\x00\x80"
        aka.requestXdmUpdateAkaResp.RecvMng = 3
        requests.append((aka, 0))  # RegiAuth carries no rid: the answer's is 0
        key = pb.Request(Reqid=803)
        key.requestXdmUpdateGbaKey.Rid = 0x803
        key.requestXdmUpdateGbaKey.Btid = "btid-803"
        key.requestXdmUpdateGbaKey.GbaKey = "e2e-gba-key-803"
        requests.append((key, 0x803))
        rules = pb.Request(Reqid=805)
        rules.requestXdmUploadPresRules.Rid = 0x805
        rules.requestXdmUploadPresRules.Impu = "sip:e2e-rules@xdm.sample.invalid"
        rules.requestXdmUploadPresRules.Rules = "<ruleset/>"
        rules.requestXdmUploadPresRules.GbaKey = "e2e-gba-key-805"
        requests.append((rules, 0x805))
        upload = pb.Request(Reqid=806)
        upload.requestXdmUploadContacts.Rid = 0x806
        upload.requestXdmUploadContacts.Impu = "sip:e2e-list@xdm.sample.invalid"
        contact = upload.requestXdmUploadContacts.Contacts.add(ContactId="e2e-contact-1")
        contact.ContactNames.add(GivenName="Ada")
        upload.requestXdmUploadContacts.Mtc = 1
        requests.append((upload, 0x806))
        for request_id in (807, 808):
            modify = pb.Request(Reqid=request_id)
            modify.requestXdmModifyContact.Rid = request_id * 16
            modify.requestXdmModifyContact.Impu = "sip:e2e-list@xdm.sample.invalid"
            modify.requestXdmModifyContact.ContactId = "e2e-contact-1"
            modify.requestXdmModifyContact.Uuid = "urn:uuid:e2e"
            modify.requestXdmModifyContact.Etag = '"e2e"'
            modify.requestXdmModifyContact.Contact.ContactId = "e2e-contact-1"
            requests.append((modify, request_id * 16))
        for token, (request, rid) in enumerate(requests, start=0x8000):
            daemon.send(request, token=token)
            self.assertXdmAnswer(request.Reqid, token, rid)
        for name in ("DispatchXdmUpdateGbaData", "DispatchXdmUpdateAkaResp", "DispatchXdmUpdateGbaKey",
                     "DispatchXdmUploadPresRules", "DispatchXdmUploadContacts", "DispatchXdmModifyContact",
                     "DispatchXdmDeleteContact"):
            self.assertLogHas("I [IMS6.0]: %s()" % name)
        for secret in ("001019876543210", "e2e-aka-802", "e2e-gba-key"):
            self.assertLogLacks(secret)

    def test_a_bare_answer_carries_rid_0(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("respond 4242 807"), "ok")
        self.assertXdmAnswer(807, 4242, 0)

    def test_gba_and_aka_requests_reach_the_client_whole(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("loglevel 1000"), "ok")
        expected = {
            14001: ("xdmReqGbaData", {"Rid": 0x1401, "NafFqdn": "naf.xdm.sample.invalid",
                                      "HexProtocolId": b"\x01\x00\x00\x01\x2f\x00"}),
            14002: ("xdmAuth", {"SessionId": 0x1402, "Nonce": "eGRtLW5vbmNlLTE0MDAy", "RecvMng": 0x21}),
            14003: ("xdmStoreGbaData", {"Rid": 0x1403, "Nonce": "Ym9vdHN0cmFwLW5vbmNl",
                                        "Btid": "btid-14003@bsf.sample.invalid", "Lifetime": "2030-06-30T12:00:00Z",
                                        "GbaType": "GBA_U", "NafFqdn": "naf-store.xdm.sample.invalid",
                                        "HexProtocolId": b"\x01\x00\x00\x01\x3a\x00\xff"}),
        }
        for notify_id, (field, values) in expected.items():
            self.assertEqual(daemon.control("notify %d" % notify_id), "ok")
            kind, token, notify = daemon.read_notify()
            self.assertEqual((kind, token, notify.Notifyid), (2, 0, notify_id))
            self.assertEqual([f.name for f, _ in notify.ListFields()], ["Notifyid", field])
            message = getattr(notify, field)
            self.assertEqual({name: getattr(message, name) for name in values}, values)
        self.assertLogHas("V [IMS6.0]: NotifyXdmAuth()")
        self.assertLogLacks("eGRtLW5vbmNl")
        self.assertLogLacks("Ym9vdHN0cmFw")

    def test_contact_lists_reach_the_client(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 14004 3"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 14004))
        self.assertEqual([f.name for f, _ in notify.ListFields()], ["Notifyid", "contactDownloadNotify"])
        download = notify.contactDownloadNotify
        self.assertEqual(download.Rid, 0x1404)
        self.assertEqual([c.ContactId for c in download.Contacts], ["contact-0", "contact-1", "contact-2"])
        contact = download.Contacts[2]
        name = contact.ContactNames[0]
        self.assertEqual((name.Title, name.GivenName, name.FamilyName, name.GenerationId, name.DisplayName),
                         ("Dr", "Given2", "Family2", "III", "Display 2"))
        self.assertFalse(name.HasField("MiddleName"))  # empty at the stack: left out
        address = contact.ContactAddresses[0]
        self.assertEqual([f.name for f, _ in address.ListFields()],
                         ["Type", "AddrStr", "Country", "Locality", "Street", "PostCode"])
        self.assertEqual((address.AddrStr, address.PostCode), ("2 Sample Street, Sampletown", "SP2"))
        self.assertEqual([f.name for f, _ in contact.ContactNumbers[0].ListFields()], ["Number", "Type"])
        self.assertEqual([f.name for f, _ in contact.ContactUris[0].ListFields()], ["Uri", "Label"])
        self.assertEqual((contact.ContactOrgs[0].DisplayName, contact.ContactOrgs[0].HasField("Entity")),
                         ("Org 2", False))

        self.assertEqual(daemon.control("notify 14004 null"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, notify.Notifyid, notify.contactDownloadNotify.Rid), (2, 14004, 0x1404))
        self.assertEqual(len(notify.contactDownloadNotify.Contacts), 0)

        self.assertEqual(daemon.control("notify 14005"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, notify.Notifyid, notify.contactDownloadNotify.Rid), (2, 14005, 0x1405))
        self.assertEqual(len(notify.contactDownloadNotify.Contacts), 2)
        self.assertLogHas("V [IMS6.0]: NotifyXdmContactDownload()")
        self.assertLogLacks("ContactDownloadNotify size")  # logLevel 0: no debug line

    def test_a_list_too_large_for_a_frame_is_dropped_and_the_daemon_goes_on(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("loglevel 2"), "ok")
        self.assertEqual(daemon.control("notify 14004 300"), "ok")
        # The debug line gives the notification's size; the frame adds its 12-byte header.
        sizes = [int(m.group(1)) for m in
                 (re.fullmatch(r"D \[IMS6\.0\]: NotifyXdmContactDownload: ContactDownloadNotify size: (\d+)", line)
                  for line in daemon.log_lines()) if m]
        self.assertEqual(len(sizes), 1, "log was:\n" + daemon.log())
        self.assertGreater(sizes[0] + 12, 32768)
        self.assertLogHas("E [IMS6.0]: IMS: packet larger than 32768 (%d)" % (sizes[0] + 12))
        self.assertTrue(daemon.quiet())

        daemon.send(fetch_request(7), token=0x7007)
        self.assertXdmAnswer(804, 0x7007, 7)
        self.assertEqual(daemon.control("notify 14004 1"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((notify.Notifyid, len(notify.contactDownloadNotify.Contacts)), (14004, 1))


if __name__ == "__main__":
    unittest.main()
