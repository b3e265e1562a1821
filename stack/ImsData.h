// The base of every record exchanged with the IMS stack library, in either direction.
//
// The stack reads records by layout: after the virtual-table pointer come a word that records built by the
// daemon set to -1 and the record id (the request id of a request and of its result, the notify id of an
// event), then the subclass's members. The virtual operations are, in slot order: the destructor (both
// entries), an empty operation, GetId and SetId. No record class overrides the last three.
#pragma once

class Object {
 public:
  virtual ~Object() {}
};

class ImsData : public Object {
 public:
  ImsData() : reserved(-1), id(0) {}
  explicit ImsData(int recordId) : reserved(-1), id(recordId) {}
  ~ImsData() override {}

  virtual void Reserved() {}
  virtual int GetId() const { return id; }
  virtual void SetId(int recordId) { id = recordId; }

  int reserved;  // -1 in every record the daemon builds; nobody reads it
  int id;
};
