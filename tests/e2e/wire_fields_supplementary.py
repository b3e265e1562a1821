"""Wire rows of the supplementary services over XCAP: the queries and their answers, the settings, the GBA
key, DNS, route-result and reset requests, and the XCAP message and GBA material notifications, with the
envelope fields that carry them.

Typed by hand from the documented field tables, never from the .proto: test_wire_numbers.py checks the
schema against these rows. Row and enum syntax are described there.
"""

MESSAGES = {
    # Envelope fields of these services.
    "Request": [
        ("RequestGetSsDivinfo", 50, "optional", "Request.RequestGetSSInfo", None),
        ("RequestGetSsIcbinfo", 51, "optional", "Request.RequestGetSSInfo", None),
        ("RequestGetSsOcbinfo", 52, "optional", "Request.RequestGetSSInfo", None),
        ("RequestGetSsOipinfo", 53, "optional", "Request.RequestGetSSRestrictionIdInfo", None),
        ("RequestGetSsOirinfo", 54, "optional", "Request.RequestGetSSRestrictionIdInfo", None),
        ("RequestGetSsCwinfo", 55, "optional", "Request.RequestGetSSCommWaitInfo", None),
        ("RequestSetSsDivinfo", 56, "optional", "Request.RequestSetSSDivInfo", None),
        ("RequestSetSsBarrinfo", 57, "optional", "Request.RequestSetSSBarrInfo", None),
        ("RequestSetSsOirinfo", 58, "optional", "Request.RequestSetSSRestrictionIdInfo", None),
        ("RequestSetSsCwinfo", 59, "optional", "Request.RequestSetSSCommWaitInfo", None),
        ("RequestSsUpdateRouteResult", 118, "optional", "Request.RequestSsUpdateRouteResult", None),
        ("RequestSsUpdateGbaKey", 350, "optional", "Request.RequestSSUpdateGbaKey", None),
        ("RequestSsUpdateDns", 351, "optional", "Request.RequestSSUpdateDns", None),
        ("RequestGetSsSdinfo", 352, "optional", "Request.RequestGetSSSimservDocInfo", None),
        ("RequestSsResetConfigure", 353, "optional", "Request.RequestSSResetConfigure", None),
    ],
    "Response": [
        ("ResponseSsDivinfo", 10, "optional", "Response.ResponseSSDivInfo", None),
        ("ResponseSsIcbinfo", 11, "optional", "Response.ResponseSSbarrInfo", None),
        ("ResponseSsOcbinfo", 12, "optional", "Response.ResponseSSbarrInfo", None),
        ("ResponseSsGetOirinfo", 13, "optional", "Response.ResponseSSGetOIPInfo", None),
        ("ResponseSsGetOipinfo", 14, "optional", "Response.ResponseSSGetOIPInfo", None),
        ("ResponseSsGetCwinfo", 15, "optional", "Response.ResponseSSGetCWInfo", None),
    ],
    "Notify": [
        ("XcapMessage", 99, "optional", "Notify.XCapMessage", None),
        ("SsGetGbaKey", 300, "optional", "Notify.SSGetGbaKey", None),
    ],

    # Queries (requests 301 to 305, 310, 314).
    "Request.RequestGetSSInfo": [
        ("SsType", 1, "required", "uint32", None),
        ("MediaType", 2, "optional", "Media", None),
        ("Impu", 3, "required", "string", None),
    ],
    "Request.RequestGetSSRestrictionIdInfo": [
        ("Impu", 1, "required", "string", None),
    ],
    "Request.RequestGetSSCommWaitInfo": [
        ("Impu", 1, "required", "string", None),
    ],
    "Request.RequestGetSSSimservDocInfo": [
        ("Impu", 1, "required", "string", None),
    ],

    # Their answers.
    "Response.ResponseSSDivInfo": [
        ("ServiceActivation", 1, "required", "bool", None),
        ("NoReplyTimer", 2, "required", "uint32", None),
        ("RuleId", 3, "required", "string", None),
        ("CfType", 4, "required", "uint32", None),
        ("SsStatus", 5, "repeated", "bool", None),
        ("FwdElm", 6, "repeated", "SSForwardTo", None),
        ("Target", 7, "repeated", "string", None),
        ("MediaType", 8, "repeated", "Media", None),
        ("Error", 9, "required", "uint32", None),
        ("ErrorStr", 10, "optional", "string", None),
    ],
    "Response.ResponseSSbarrInfo": [
        ("ServiceActivation", 1, "required", "bool", None),
        ("RuleId", 2, "required", "string", None),
        ("CbType", 3, "required", "uint32", None),
        ("SsStatus", 4, "repeated", "bool", None),
        ("MediaType", 5, "repeated", "Media", None),
        ("Allow", 6, "repeated", "bool", None),
        ("SibTarget", 7, "optional", "string", None),
        ("Error", 8, "required", "uint32", None),
        ("ErrorStr", 9, "optional", "string", None),
    ],
    "Response.ResponseSSGetOIPInfo": [
        ("ServiceActivation", 1, "required", "bool", None),
        ("Error", 2, "required", "uint32", None),
        ("ErrorStr", 3, "optional", "string", None),
    ],
    "Response.ResponseSSGetCWInfo": [
        ("ServiceActivation", 1, "required", "bool", None),
        ("Error", 2, "required", "uint32", None),
        ("ErrorStr", 3, "optional", "string", None),
    ],

    # Settings (requests 306 to 309, 311) and the stack's support (312, 313, 315, 316).
    "Request.RequestSetSSDivInfo": [
        ("ServiceActivation", 1, "required", "bool", None),
        ("NoReplyTimer", 2, "required", "uint32", None),
        ("RuleId", 3, "optional", "string", None),
        ("CfType", 4, "required", "uint32", None),
        ("FwdElm", 5, "repeated", "SSForwardTo", None),
        ("Target", 6, "required", "string", None),
        ("MediaType", 7, "required", "Media", None),
        ("DeleteRule", 8, "optional", "bool", None),
        ("Impu", 9, "required", "string", None),
    ],
    "Request.RequestSetSSBarrInfo": [
        ("ServiceActivation", 1, "required", "bool", None),
        ("RuleId", 2, "optional", "string", None),
        ("CbType", 3, "required", "uint32", None),
        ("MediaType", 4, "required", "Media", None),
        ("DeleteRule", 5, "optional", "bool", None),
        ("Allow", 6, "required", "bool", None),
        ("Impu", 7, "required", "string", None),
        ("SibTarget", 8, "optional", "string", None),
    ],
    "Request.RequestSetSSRestrictionIdInfo": [
        ("ServiceActivation", 1, "required", "bool", None),
        ("Impu", 2, "required", "string", None),
    ],
    "Request.RequestSetSSCommWaitInfo": [
        ("ServiceActivation", 1, "required", "bool", None),
        ("Impu", 2, "required", "string", None),
    ],
    "Request.RequestSSUpdateGbaKey": [
        ("GbaKey", 1, "required", "string", None),
    ],
    "Request.RequestSSUpdateDns": [
        ("DnsList", 1, "repeated", "string", None),
        ("Iface", 2, "required", "string", None),
    ],
    "Request.RequestSsUpdateRouteResult": [
        ("Result", 1, "required", "bool", None),
    ],
    "Request.RequestSSResetConfigure": [
        ("Reset", 1, "required", "bool", None),
    ],

    # Notifications 10018 and 10019.
    "Notify.XCapMessage": [
        ("Handle", 1, "required", "uint32", None),
        ("Direction", 2, "required", "XCapDirection", None),
        ("XcapMessage", 3, "required", "string", None),
    ],
    "Notify.SSGetGbaKey": [
        ("Gbatype", 1, "required", "string", None),
        ("Ck", 2, "required", "string", None),
        ("Ik", 3, "required", "string", None),
        ("Nonce", 4, "required", "string", None),
        ("Lifetime", 5, "required", "string", None),
        ("Btid", 6, "required", "string", None),
    ],
}

ENUMS = {
    "Media": [(0, 5)],
    "SSForwardTo": [(0, 6)],
    "XCapDirection": [0, 1],
    "SSCondition": [(0, 18)],
}
