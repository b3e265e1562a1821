"""Request 102 through the real orvd: the stack's general response comes back with the request's token."""

import unittest

import harness
from harness import pb

PASSWORD = "pw-e2e-Vb81!creation"


def full_creation():
    request = pb.Request()
    request.Reqid = 102
    creation = request.RequestUaCreation
    creation.Interface = "rmnet_ims0"
    creation.Pdn = "ims"
    creation.Impu = "sip:impu-e2e@ims.example"
    creation.Impi = "impi-e2e@ims.example"
    creation.Domain = "ims.example"
    creation.IsSipOutbound = True
    creation.QParam = 0x80000001
    creation.TransType = "udp-tcp"
    creation.IsEmergencySupport = False
    creation.IsIpsec = True
    creation.RegisterAlgo = "aka-v1"
    creation.PrefId = "pref-e2e"
    creation.RemoteUriType = "tel"
    creation.Password = PASSWORD
    creation.SessionExpires = -1
    creation.Mno = 42
    creation.InstanceId = "urn:gsma:imei:e2e"
    creation.IsSoftphoneEnabled = False
    creation.RingbackTimer = 180
    creation.RingingTimer = 90
    creation.ProfileId = 3
    creation.SubscriberTimer = 600000
    creation.Timer1 = 500
    creation.TimerTs = 32000
    creation.ServiceList.extend(["mmtel", "smsip", "mmtel"])
    creation.FeatureTagList.extend([3, 0, 3])
    creation.mediaConfig.AudioPort = 1234
    creation.mediaConfig.AudioCodec = "AMR-WB"
    creation.mediaConfig.AmrOpenPayload = 104
    creation.mediaConfig.LocalSendStrengthtag = 1
    return request


class UACreation(harness.DaemonTest):
    def assertGeneralSuccess(self, daemon, token):
        general = self.assertResponse(102, token, daemon=daemon)
        for field in ("Handle", "Result", "Reason"):
            self.assertTrue(general.HasField(field), field)
        self.assertEqual((general.Handle, general.Result, general.Reason), (0, 0, 0))
        self.assertFalse(general.HasField("SipError"))
        self.assertFalse(general.HasField("ErrorStr"))

    def test_creation_is_answered_with_a_general_response(self):
        # The stack's highest verbosity: the password must still reach no line.
        daemon = self.start(env={"VYX_LOG_LEVEL": "1000"})
        daemon.connect()
        daemon.send(full_creation(), token=0x0102A5C3)
        self.assertGeneralSuccess(daemon, 0x0102A5C3)

        # Without its sub-message (required fields missing) the request is still handed to the stack.
        empty = pb.Request()
        empty.Reqid = 102
        daemon.send(empty, token=0xF102000E)
        self.assertGeneralSuccess(daemon, 0xF102000E)

        self.assertEqual(daemon.log_lines().count("I [IMS6.0]: DispatchUACreation()"), 2, daemon.log())
        self.assertLogLacks(PASSWORD)


if __name__ == "__main__":
    unittest.main()
