"""The real orvd under the launcher: requests 101 and 110 answered with their general response."""

import unittest

import harness
from harness import pb

PASSWORD = "Xdm-Pw-e2e-4417"


class CommonConfig(harness.DaemonTest):
    def test_common_config_is_answered_and_its_password_stays_out_of_the_log(self):
        # The highest verbosity the stack knows of: the password must still not appear.
        daemon = self.start(env={"VYX_LOG_LEVEL": "1000"})
        daemon.connect()
        request = pb.Request()
        request.Reqid = 101
        config = request.requestUpdateCommonConfig
        config.XdmConfig.HttpUserName = "xdm-user"
        config.XdmConfig.HttpPasswd = PASSWORD
        config.XdmConfig.Mno = 57
        config.regiConfig.Imei = "35-209900-176148-1"
        config.SsConfig.SetInParent()
        config.callConfig.TtySessionRequired = True
        config.rcsConfig.ConfUri = "sip:conf-factory@rcs.example.net"
        pair = config.featureConfig.LmqFeature.add()
        pair.Key = "volte"
        pair.Value = "on"
        config.srvccConfig.Version = 3
        daemon.send(request, token=0x0101BEEF)

        general = self.assertResponse(101, 0x0101BEEF)
        self.assertEqual((general.Handle, general.Result, general.Reason), (0, 0, 0))
        self.assertFalse(general.HasField("SipError"))
        self.assertFalse(general.HasField("ErrorStr"))
        self.assertLogHas("I [IMS6.0]: DispatchUpdateCommonConfig()")
        self.assertLogHas("E [IMS6.0]: IMS_onResponse() Resp Id:101")
        self.assertLogLacks(PASSWORD)

    def test_qax_config_is_answered(self):
        daemon = self.start()
        daemon.connect()
        request = pb.Request()
        request.Reqid = 110
        request.requestUpdateQaxConfig.Handle = 0x2C
        request.requestUpdateQaxConfig.QaxConfig = True
        daemon.send(request, token=0x110)
        self.assertResponse(110, 0x110)
        self.assertLogHas("I [IMS6.0]: DispatchUpdateQaxConfig()")


if __name__ == "__main__":
    unittest.main()
