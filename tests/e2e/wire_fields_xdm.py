"""Wire rows of XDM: the seven requests, the node selector and the contact with its five entry kinds, the
XDM answer with its pairs, the four notifications, the document-type enum, and the envelope fields that carry
them.

Typed by hand from the documented field tables, never from the .proto: test_wire_numbers.py checks the
schema against these rows. Row and enum syntax are described there.
"""

MESSAGES = {
    # Envelope fields of XDM.
    "Request": [
        ("RequestXdmUpdateGbaData", 110, "optional", "Request.RequestXdmUpdateGbaData", None),
        ("RequestXdmUpdateAkaResp", 111, "optional", "Request.RequestXdmUpdateAkaResp", None),
        ("RequestXdmUpdateGbaKey", 112, "optional", "Request.RequestXdmUpdateGbaKey", None),
        ("RequestXdmFetchDocument", 113, "optional", "Request.RequestXdmFetchDocument", None),
        ("RequestXdmUploadPresRules", 114, "optional", "Request.RequestXdmUploadPresRules", None),
        ("RequestXdmUploadContacts", 115, "optional", "Request.RequestXdmUploadContacts", None),
        ("RequestXdmModifyContact", 116, "optional", "Request.RequestXdmModifyContact", None),
    ],
    "Response": [
        ("XdmGeneralResponse", 70, "optional", "Response.XdmGeneralResponse", None),
    ],
    "Notify": [
        ("XdmReqGbaData", 110, "optional", "Notify.XdmReqGbaData", None),
        ("XdmAuth", 111, "optional", "Notify.XdmAuth", None),
        ("XdmStoreGbaData", 112, "optional", "Notify.XdmStoreGbaData", None),
        ("ContactDownloadNotify", 113, "optional", "Notify.ContactDownloadNotify", None),
    ],

    # Request 801: the IMSI and the UICC's GBA support.
    "Request.RequestXdmUpdateGbaData": [
        ("Rid", 1, "required", "uint32", None),
        ("Imsi", 2, "required", "string", None),
        ("GbaUiccSupported", 3, "required", "bool", None),
    ],
    # Request 802: the AKA response to an XDM challenge.
    "Request.RequestXdmUpdateAkaResp": [
        ("Sid", 1, "required", "uint32", None),
        ("AkaResp", 2, "required", "bytes", None),
        ("RecvMng", 3, "required", "uint32", None),
    ],
    # Request 803: the B-TID and the derived key.
    "Request.RequestXdmUpdateGbaKey": [
        ("Rid", 1, "required", "uint32", None),
        ("Btid", 2, "required", "string", None),
        ("GbaKey", 3, "required", "string", None),
    ],
    # Request 804: fetch a document.
    "Request.RequestXdmFetchDocument": [
        ("Rid", 1, "required", "uint32", None),
        ("Impu", 2, "required", "string", None),
        ("Type", 3, "required", "XdmDocType", None),
        ("Name", 4, "required", "string", None),
        ("NodeSelector", 5, "optional", "NodeSelector", None),
        ("AccessToken", 6, "optional", "string", None),
    ],
    "NodeSelector": [
        ("Node", 1, "required", "string", None),
        ("Pos", 2, "optional", "uint32", None),
        ("Attr", 3, "optional", "string", None),
        ("AttrVal", 4, "optional", "string", None),
    ],
    # Request 805: upload the presence rules.
    "Request.RequestXdmUploadPresRules": [
        ("Rid", 1, "required", "uint32", None),
        ("Impu", 2, "required", "string", None),
        ("Rules", 3, "optional", "string", None),
        ("Btid", 4, "optional", "string", None),
        ("GbaKey", 5, "optional", "string", None),
    ],
    # The answer to requests 801 to 808.
    "Response.XdmGeneralResponse": [
        ("Rid", 1, "required", "uint32", None),
        ("Success", 2, "required", "bool", None),
        ("Reason", 3, "optional", "string", None),
        ("StatusCode", 4, "required", "int32", None),
        ("Etag", 5, "optional", "string", None),
        ("RetryAfter", 6, "optional", "string", None),
        ("Result", 7, "repeated", "Response.XdmGeneralResponse.Pair", None),
    ],
    "Response.XdmGeneralResponse.Pair": [
        ("Key", 1, "required", "string", None),
        ("Value", 2, "required", "string", None),
    ],
    # Notification 14001: the stack asks for GBA data.
    "Notify.XdmReqGbaData": [
        ("Rid", 1, "required", "uint32", None),
        ("NafFqdn", 2, "required", "string", None),
        ("HexProtocolId", 3, "required", "bytes", None),
    ],
    # Notification 14002: an XDM AKA challenge.
    "Notify.XdmAuth": [
        ("SessionId", 1, "required", "uint32", None),
        ("Nonce", 2, "required", "string", None),
        ("RecvMng", 3, "required", "uint32", None),
    ],
    # Notification 14003: bootstrapping data to store.
    "Notify.XdmStoreGbaData": [
        ("Rid", 1, "required", "uint32", None),
        ("Nonce", 2, "required", "string", None),
        ("Btid", 3, "required", "string", None),
        ("Lifetime", 4, "required", "string", None),
        ("GbaType", 5, "required", "string", None),
        ("NafFqdn", 6, "required", "string", None),
        ("HexProtocolId", 7, "required", "bytes", None),
    ],

    # Contact lists.
    "Contact": [
        ("ContactId", 1, "required", "string", None),
        ("ContactNames", 2, "repeated", "Contact.ContactName", None),
        ("ContactAddresses", 3, "repeated", "Contact.ContactAddress", None),
        ("ContactNumbers", 4, "repeated", "Contact.ContactNumber", None),
        ("ContactUris", 5, "repeated", "Contact.ContactUri", None),
        ("ContactOrgs", 6, "repeated", "Contact.ContactOrg", None),
    ],
    "Contact.ContactName": [
        ("Title", 1, "optional", "string", None),
        ("GivenName", 2, "optional", "string", None),
        ("MiddleName", 3, "optional", "string", None),
        ("FamilyName", 4, "optional", "string", None),
        ("GenerationId", 5, "optional", "string", None),
        ("DisplayName", 6, "optional", "string", None),
    ],
    "Contact.ContactAddress": [
        ("Type", 1, "optional", "string", None),
        ("Label", 2, "optional", "string", None),
        ("AddrStr", 3, "optional", "string", None),
        ("Country", 4, "optional", "string", None),
        ("Region", 5, "optional", "string", None),
        ("Locality", 6, "optional", "string", None),
        ("Street", 7, "optional", "string", None),
        ("PostCode", 8, "optional", "string", None),
    ],
    "Contact.ContactNumber": [
        ("Number", 1, "optional", "string", None),
        ("Type", 2, "optional", "string", None),
        ("Label", 3, "optional", "string", None),
    ],
    "Contact.ContactUri": [
        ("Uri", 1, "optional", "string", None),
        ("Type", 2, "optional", "string", None),
        ("Label", 3, "optional", "string", None),
    ],
    "Contact.ContactOrg": [
        ("DisplayName", 1, "optional", "string", None),
        ("Entity", 2, "optional", "string", None),
        ("Unit", 3, "optional", "string", None),
    ],
    # Request 806: upload the whole list.
    "Request.RequestXdmUploadContacts": [
        ("Rid", 1, "required", "uint32", None),
        ("Impu", 2, "required", "string", None),
        ("Contacts", 3, "repeated", "Contact", None),
        ("Uuid", 4, "optional", "string", None),
        ("Etag", 5, "optional", "string", None),
        ("Mtc", 6, "required", "uint32", None),
    ],
    # Requests 807 and 808: change or delete one contact.
    "Request.RequestXdmModifyContact": [
        ("Rid", 1, "required", "uint32", None),
        ("Impu", 2, "required", "string", None),
        ("ContactId", 3, "required", "string", None),
        ("Uuid", 4, "required", "string", None),
        ("Etag", 5, "required", "string", None),
        ("Contact", 6, "optional", "Contact", None),
    ],
    # Notifications 14004 and 14005: the stack's contact list.
    "Notify.ContactDownloadNotify": [
        ("Rid", 1, "required", "uint32", None),
        ("Contacts", 2, "repeated", "Contact", None),
    ],
}

ENUMS = {
    "XdmDocType": [(0, 3)],
}
