"""Every row of both tables through the real orvd under the launcher.

Commands: each documented request id, sent with its documented sub-message (empty), is answered once by the
stand-in's default answer through its documented response builder: a response frame (kind 1) with the
request's token, `Resid` the request id and the documented response field the only other field. Requests 208,
210 and 211 have a row whose handler hands the stack nothing: they get no frame, and intake does not call them
unsupported.

Notifications: each documented notify id's sample (the stand-in's `notify ID`) reaches the client as one
notification frame (kind 2, token 0) with its `Notifyid` and its documented field as the only other field;
10020 carries `Notifyid` alone.

Every expected field below is typed by hand from the documented row tables (name and number), never taken
from the daemon's tables or the schema: a wrong field number in the schema, a row that names the wrong
builder or a builder that fills the wrong field fails here.

Beyond the documented rows: every other value of enum `Id` sent as a request is "unsupported request code";
every other value with a stand-in sample delivers nothing. (The table contract test gives every notify row of
the daemon a stand-in sample, so an undocumented notify row would show here.)
"""

import struct
import time
import unittest

import harness
import imsCommonStruc_pb2 as pb

# Response fields, by builder: (documented name, number).
GENERAL = ("GeneralResponse", 2)
CALL = ("CallResponse", 20)
SS_DIV = ("ResponseSsDivinfo", 10)
SS_ICB = ("ResponseSsIcbinfo", 11)
SS_OCB = ("ResponseSsOcbinfo", 12)
SS_OIR = ("ResponseSsGetOirinfo", 13)
SS_OIP = ("ResponseSsGetOipinfo", 14)
SS_CW = ("ResponseSsGetCwinfo", 15)
SEND_SMS = ("SendSmsResp", 40)
START_SESSION = ("StartSessionResp", 50)
CLOSE_SESSION = ("CloseSessionResp", 51)
SLM_MESSAGE = ("SendImSlmMessageResp", 53)
IM_MESSAGE = ("SendImMessageResp", 54)
PARTICIPANTS = ("UpdateParticipantsResp", 55)
SLM_FILE = ("SendSlmFileResp", 56)
XDM = ("XdmGeneralResponse", 70)
CSH = ("CshGeneralResponse", 80)
SIP_DIALOG = ("SipdialogGeneralResponse", 90)
# Rows whose handler hands the stack nothing: no answer ever comes.
SILENT = None

# The command table in its documented row order: request id, the envelope field of Request that its handler
# reads (None: the request has none), the response field of its builder.
COMMAND_ROWS = [
    (101, ("RequestUpdateCommonConfig", 2), GENERAL),
    (102, ("RequestUaCreation", 3), GENERAL),
    (103, ("RequestUaDeletion", 4), GENERAL),
    (109, ("RequestUpdateFeatureTag", 106), GENERAL),
    (104, ("RequestRegistration", 5), GENERAL),
    (105, ("RequestUpdateAkaResp", 6), GENERAL),
    (106, ("RequestDnsQuery", 101), GENERAL),
    (107, ("RequestSetPreferredImpu", 7), GENERAL),
    (108, ("RequestNetworkSuspended", 8), GENERAL),
    (1300, ("RequestDeleteTcpClientSocket", 9), GENERAL),
    (201, ("RequestMakeCall", 20), CALL),
    (202, ("RequestEndCall", 21), CALL),
    (203, ("RequestHoldCall", 25), CALL),
    (204, ("RequestResumeCall", 26), CALL),
    (219, ("RequestHoldVideo", 33), CALL),
    (220, ("RequestResumeVideo", 34), CALL),
    (223, ("RequestStartCamera", 97), GENERAL),
    (226, ("RequestStopCamera", 98), GENERAL),
    (205, ("RequestAcceptCall", 24), CALL),
    (214, ("RequestRejectCall", 29), CALL),
    (218, ("RequestProgressIncomingCall", 32), CALL),
    (206, ("RequestUpdateCall", 23), CALL),
    (207, ("RequestSendDtmf", 204), GENERAL),
    (208, None, SILENT),
    (209, ("RequestMakeConfCall", 40), CALL),
    (210, None, SILENT),
    (211, None, SILENT),
    (215, ("RequestUpdateConfCall", 41), GENERAL),
    (212, ("RequestTransferCall", 27), GENERAL),
    (224, ("RequestPullingCall", 36), CALL),
    (213, ("RequestAcceptTransferCall", 28), GENERAL),
    (301, ("RequestGetSsDivinfo", 50), SS_DIV),
    (302, ("RequestGetSsIcbinfo", 51), SS_ICB),
    (303, ("RequestGetSsOcbinfo", 52), SS_OCB),
    (304, ("RequestGetSsOipinfo", 53), SS_OIP),
    (305, ("RequestGetSsOirinfo", 54), SS_OIR),
    (310, ("RequestGetSsCwinfo", 55), SS_CW),
    (306, ("RequestSetSsDivinfo", 56), GENERAL),
    (307, ("RequestSetSsBarrinfo", 57), GENERAL),
    (308, ("RequestSetSsBarrinfo", 57), GENERAL),
    (309, ("RequestSetSsOirinfo", 58), GENERAL),
    (311, ("RequestSetSsCwinfo", 59), GENERAL),
    (312, ("RequestSsUpdateGbaKey", 350), GENERAL),
    (313, ("RequestSsUpdateDns", 351), GENERAL),
    (315, ("RequestSsUpdateRouteResult", 118), GENERAL),
    (316, ("RequestSsResetConfigure", 353), GENERAL),
    (314, ("RequestGetSsSdinfo", 352), GENERAL),
    (401, ("RequestSendMsg", 60), SEND_SMS),
    (402, ("RequestSendRpAckResp", 61), GENERAL),
    (403, ("RequestReceiveSmsResp", 62), GENERAL),
    (216, ("RequestModifyCallType", 30), CALL),
    (217, ("RequestReplyModifyCallType", 31), CALL),
    (221, ("RequestRejectModifyCallType", 35), CALL),
    (222, ("RequestMakeConfCall", 40), CALL),
    (225, ("RequestUpdateAudioInterface", 102), GENERAL),
    (227, ("RequestCancelTransferCall", 37), GENERAL),
    (228, ("RequestPublishDialog", 42), GENERAL),
    (229, ("RequestSendInfo", 103), GENERAL),
    (501, ("RequestStartImSession", 70), START_SESSION),
    (502, ("RequestAcceptImSession", 71), START_SESSION),
    (508, ("RequestRejectImSession", 83), CLOSE_SESSION),
    (503, ("RequestCloseImSession", 72), CLOSE_SESSION),
    (504, ("RequestSendImMessage", 74), IM_MESSAGE),
    (505, ("RequestSendImComposingStatus", 75), IM_MESSAGE),
    (506, ("RequestSendImNotificationStatus", 76), IM_MESSAGE),
    (520, ("RequestSendImSlmMessage", 81), SLM_MESSAGE),
    (521, ("RequestSendSlmFile", 82), SLM_FILE),
    (522, ("RequestCancelFtSession", 79), CLOSE_SESSION),
    (510, ("RequestUpdateParticipants", 84), PARTICIPANTS),
    (550, ("RequestStartFtSession", 78), START_SESSION),
    (552, ("RequestCancelFtSession", 79), CLOSE_SESSION),
    (553, ("RequestAcceptFtSession", 80), START_SESSION),
    (600, ("RequestUpdatePani", 100), GENERAL),
    (601, ("RequestUpdateGeolocation", 117), GENERAL),
    (901, ("RequestAlarmWakeUp", 12001), GENERAL),
    (902, ("RequestX509CertVerifyResult", 12002), GENERAL),
    (560, ("RequestGroupListSubscribe", 85), GENERAL),
    (561, ("RequestGroupInfoSubscribe", 86), GENERAL),
    (701, ("RequestPresencePublish", 93), GENERAL),
    (702, ("RequestPresenceUnpublish", 94), GENERAL),
    (711, ("RequestPresenceSubscribe", 95), GENERAL),
    (712, ("RequestPresenceUnsubscribe", 96), GENERAL),
    (751, ("RequestOptionsCapExchange", 105), GENERAL),
    (801, ("RequestXdmUpdateGbaData", 110), XDM),
    (802, ("RequestXdmUpdateAkaResp", 111), XDM),
    (803, ("RequestXdmUpdateGbaKey", 112), XDM),
    (804, ("RequestXdmFetchDocument", 113), XDM),
    (805, ("RequestXdmUploadPresRules", 114), XDM),
    (806, ("RequestXdmUploadContacts", 115), XDM),
    (807, ("RequestXdmModifyContact", 116), XDM),
    (808, ("RequestXdmModifyContact", 116), XDM),
    (1001, ("RequestIshStartSession", 201), CSH),
    (1002, ("RequestIshAcceptSession", 202), CSH),
    (1003, ("RequestIshStopSession", 203), CSH),
    (1101, ("RequestVshStartSession", 211), CSH),
    (1102, ("RequestVshAcceptSession", 212), CSH),
    (1103, ("RequestVshStopSession", 213), CSH),
    (110, ("RequestUpdateQaxConfig", 300), GENERAL),
    (1200, ("RequestSendSip", 400), SIP_DIALOG),
    (1201, ("RequestOpenSipDialog", 401), GENERAL),
]

# The notify table in its documented row order: notify id, the field of Notify that its builder fills (None:
# the notification carries Notifyid alone).
NOTIFY_ROWS = [
    (10001, ("RegistrationStatus", 2)),
    (10002, ("RegistrationAuth", 3)),
    (20007, ("DnsResponse", 12005)),
    (10013, ("SubscribeStatus", 4)),
    (10004, ("CallStatus", 20)),
    (10011, ("ModifyCallData", 27)),
    (10005, ("IncomingCall", 21)),
    (10014, ("ModifyVideoData", 29)),
    (10015, ("NotifyVideoEventData", 30)),
    (10016, ("DedicatedBearerEvent", 31)),
    (10017, ("RrcConnectionEvent", 32)),
    (10012, ("CdpnInfo", 28)),
    (10006, ("ConfCallChanged", 22)),
    (10007, ("RegInfoChanged", 23)),
    (10008, ("ReferReceived", 24)),
    (10009, ("ReferStatus", 25)),
    (10010, ("UpdateRouteTable", 26)),
    (10003, ("SipMessage", 100)),
    (20001, ("AlarmWakeUp", 12001)),
    (20002, ("CancelAlarm", 12002)),
    (20003, ("SmsRpAck", 40)),
    (20004, ("SmsNoti", 41)),
    (20009, ("QuorvexMsg", 101)),
    (10018, ("XcapMessage", 99)),
    (20010, ("DumpMessage", 12007)),
    (10019, ("SsGetGbaKey", 300)),
    (10020, None),
    (10021, ("DtmfParamData", 33)),
    (10022, ("RtpLossRateNoti", 34)),
    (10023, ("RegistrationStatus", 2)),
    (11001, ("SessionStarted", 70)),
    (11002, ("SessionClosed", 71)),
    (11004, ("ImSessionInvited", 73)),
    (11005, ("ImMessageReceived", 74)),
    (11006, ("ImNotificationStatusReceived", 76)),
    (11007, ("ImComposingStatusReceived", 75)),
    (11003, ("SessionEstablished", 72)),
    (11008, ("ImMessageReportReceived", 78)),
    (12001, ("SessionStarted", 70)),
    (12004, ("FtProgress", 80)),
    (12005, ("FtIncomingSession", 81)),
    (12003, ("SessionEstablished", 72)),
    (12002, ("SessionClosed", 71)),
    (11009, ("GroupChatSubscribeStatus", 82)),
    (11010, ("GroupChatListUpdated", 83)),
    (11011, ("GroupChatInfoUpdated", 84)),
    (18000, ("SlmMessageIncoming", 150)),
    (18001, ("FtIncomingSession", 81)),
    (18003, ("FtProgress", 80)),
    (13002, ("PresencePublishStatus", 93)),
    (13003, ("PresencePublishStatus", 93)),
    (13004, ("PresenceSubscribeStatus", 94)),
    (13001, ("NewPresenceInfo", 92)),
    (14001, ("XdmReqGbaData", 110)),
    (14002, ("XdmAuth", 111)),
    (14003, ("XdmStoreGbaData", 112)),
    (14004, ("ContactDownloadNotify", 113)),
    (14005, ("ContactDownloadNotify", 113)),
    (15001, ("OptionsReceivedInfo", 120)),
    (20005, ("DialogEvent", 12003)),
    (20008, ("DialogSubscribeStatus", 12006)),
    (20006, ("X509CertVerifyRequest", 12004)),
    (16001, ("IshIncomingSession", 130)),
    (16002, ("IshSessionEstablished", 131)),
    (16003, ("IshSessionTerminated", 132)),
    (16004, ("IshTransferProgress", 133)),
    (17001, ("VshIncomingSession", 140)),
    (17002, ("VshSessionEstablished", 141)),
    (17003, ("VshSessionTerminated", 142)),
    (19000, ("ImConfInfoUpdated", 200)),
]

COMMAND_TOKEN = 0x7E000000
MARKER_TOKEN = 0x6D000000
# Collecting answers ends after this long without a frame (the stand-in answers on its own thread).
QUIET_SECONDS = 1.5


def varint(value):
    out = b""
    while True:
        byte = value & 0x7F
        value >>= 7
        out += bytes([byte | (0x80 if value else 0)])
        if not value:
            return out


def request_bytes(request_id, field):
    """The request typed from the row: Reqid (field 1) and, when the row has one, its sub-message, empty."""
    message = b"\x08" + varint(request_id)
    if field is not None:
        message += varint(field[1] << 3 | 2) + b"\x00"
    return message


def record_of(message, token):
    body = struct.pack("<II", 0, token) + message
    return struct.pack(">I", len(body)) + body


def documented_name_of(field):
    """The documented name of a schema field: its own name, but for a field named with a lower-case first
    letter because its documented name equals a type nested in the same message."""
    upper = field.name[0].upper() + field.name[1:]
    nested = field.containing_type
    if upper != field.name and (upper in nested.nested_types_by_name or upper in nested.enum_types_by_name):
        return upper
    return field.name


def id_values():
    return [value.number for value in pb.DESCRIPTOR.enum_types_by_name["Id"].values]


def read_frames_until_quiet(daemon, seconds=QUIET_SECONDS, timeout=120.0):
    """Every frame until none has come for `seconds`: [(size word, kind, token, message bytes)]."""
    frames = []
    deadline = time.monotonic() + timeout
    while not daemon.quiet(seconds):
        frames.append(daemon.read_frame())
        if time.monotonic() > deadline:
            raise TimeoutError("the daemon never fell quiet")
    return frames


def read_frames_until_marker(daemon, marker_token, timeout=15.0):
    """The frames before the marker response (kind 1 with `marker_token`), which is consumed."""
    frames = []
    deadline = time.monotonic() + timeout
    while True:
        frame = daemon.read_frame(max(0.1, deadline - time.monotonic()))
        if frame[1] == 1 and frame[2] == marker_token:
            return frames
        frames.append(frame)


def start_daemon(test_class):
    daemon = harness.Daemon()
    test_class.addClassCleanup(daemon.close)
    daemon.connect()
    return daemon


class RowAsserts(unittest.TestCase):
    def assertNotLogged(self, line):
        self.assertFalse(line in self.log, "orvd logged: " + line)

    def assertOnlyField(self, message, id_field, expected):
        """`message` holds its id field and the documented field `expected` (name, number) and nothing else."""
        fields = [(documented_name_of(f), f.number) for f, _ in message.ListFields()]
        want = [id_field] + ([expected] if expected is not None else [])
        self.assertEqual(fields, want, str(message))


class EveryCommandRow(RowAsserts):
    """One case per documented request id, all sent to one daemon before any answer is read."""

    @classmethod
    def setUpClass(cls):
        cls.daemon = start_daemon(cls)
        data = b"".join(record_of(request_bytes(request_id, field), COMMAND_TOKEN | request_id)
                        for request_id, field, _ in COMMAND_ROWS)
        cls.daemon.send_bytes(data)
        cls.frames = {}
        for frame in read_frames_until_quiet(cls.daemon):
            cls.frames.setdefault(frame[2], []).append(frame)
        cls.log = set(cls.daemon.log_lines())

    def check_row(self, request_id, response_field):
        frames = self.frames.get(COMMAND_TOKEN | request_id, [])
        self.assertNotLogged("E [IMS6.0]: unsupported request code %d" % request_id)
        self.assertNotLogged("E [IMS6.0]: Response function failure: %d" % request_id)
        if response_field is SILENT:
            self.assertEqual(frames, [], "a request whose handler hands the stack nothing was answered")
            return
        self.assertEqual(len(frames), 1, "frames with the request's token")
        size, kind, token, message = frames[0]
        self.assertEqual((size, kind, token), (len(message) + 8, 1, COMMAND_TOKEN | request_id))
        response = pb.Response()
        response.ParseFromString(message)
        self.assertEqual(response.Resid, request_id)
        self.assertOnlyField(response, ("Resid", 1), response_field)

    def test_every_frame_answers_a_row(self):
        tokens = {COMMAND_TOKEN | request_id for request_id, _, _ in COMMAND_ROWS}
        self.assertEqual(set(self.frames) - tokens, set())


class EveryNotifyRow(RowAsserts):
    """One case per documented notify id; each sample is followed by a marker response, so that the frames of
    one sample are told from the next one's."""

    @classmethod
    def setUpClass(cls):
        cls.daemon = start_daemon(cls)
        cls.replies = {}
        cls.frames = {}
        for notify_id, _ in NOTIFY_ROWS:
            cls.replies[notify_id] = cls.daemon.control("notify %d" % notify_id)
            marker = MARKER_TOKEN | notify_id
            if cls.daemon.control("respond %d 103" % marker) != "ok":
                raise RuntimeError("the stand-in cannot answer request 103")
            cls.frames[notify_id] = read_frames_until_marker(cls.daemon, marker)
        cls.log = set(cls.daemon.log_lines())

    def check_row(self, notify_id, notify_field):
        self.assertEqual(self.replies[notify_id], "ok", "the stand-in's reply to its sample")
        self.assertNotLogged("E [IMS6.0]: Response function failure: %d" % notify_id)
        frames = self.frames[notify_id]
        self.assertEqual(len(frames), 1, "frames of the sample")
        size, kind, token, message = frames[0]
        self.assertEqual((size, kind, token), (len(message) + 8, 2, 0))
        notify = pb.Notify()
        notify.ParseFromString(message)
        self.assertEqual(notify.Notifyid, notify_id)
        self.assertOnlyField(notify, ("Notifyid", 1), notify_field)


class NoUndocumentedRow(unittest.TestCase):
    """Every value of enum Id outside the documented tables: no command row, and no notification sent."""

    def setUp(self):
        self.daemon = harness.Daemon()
        self.addCleanup(self.daemon.close)
        self.daemon.connect()

    def test_every_other_request_id_is_unsupported(self):
        documented = {request_id for request_id, _, _ in COMMAND_ROWS}
        others = [value for value in id_values() if value not in documented]
        self.assertIn(0, others)
        self.daemon.send_bytes(b"".join(record_of(b"\x08" + varint(value), COMMAND_TOKEN | value)
                                        for value in others))
        frames = read_frames_until_quiet(self.daemon)
        self.assertEqual([frame[2] for frame in frames], [], "answers to ids without a documented row")
        log = self.daemon.log_lines()
        for value in others:
            self.assertIn("E [IMS6.0]: unsupported request code %d" % value, log)

    def test_no_other_notify_id_reaches_the_client(self):
        documented = {notify_id for notify_id, _ in NOTIFY_ROWS}
        for value in id_values():
            if value in documented:
                continue
            with self.subTest(notify_id=value):
                reply = self.daemon.control("notify %d" % value)
                marker = MARKER_TOKEN | value
                self.assertEqual(self.daemon.control("respond %d 103" % marker), "ok")
                frames = read_frames_until_marker(self.daemon, marker)
                self.assertEqual(frames, [], "a notification for an undocumented id (reply %r)" % reply)


def add_cases(test_class, rows, prefix):
    for row in rows:
        row_id, expected = row[0], row[-1]

        def case(self, row_id=row_id, expected=expected):
            self.check_row(row_id, expected)

        case.__name__ = "test_%s_%05d" % (prefix, row_id)
        case.__doc__ = "%s %d" % (prefix, row_id)
        setattr(test_class, case.__name__, case)


add_cases(EveryCommandRow, COMMAND_ROWS, "request")
add_cases(EveryNotifyRow, NOTIFY_ROWS, "notify")


class TheTablesThemselves(unittest.TestCase):
    """The typed tables hold every documented row once."""

    def test_row_counts_and_ids(self):
        self.assertEqual(len(COMMAND_ROWS), 100)
        self.assertEqual(len({row[0] for row in COMMAND_ROWS}), 100)
        self.assertEqual(len(NOTIFY_ROWS), 70)
        self.assertEqual(len({row[0] for row in NOTIFY_ROWS}), 70)


if __name__ == "__main__":
    unittest.main()
