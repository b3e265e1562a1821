"""The schema's wire numbers, names, labels, types and defaults against a table typed by hand.

The daemon and this suite's client are both generated from imsproto/imsCommonStruc.proto, so a wrong field
number there cancels out in every other test. The rows in wire_fields_*.py (one module per area) are typed
from the documented field tables, never from the .proto; this test checks the generated Python descriptors
against them in both directions: every message and enum of the table exists under its full name, every
message and enum of the schema has rows, and every field is exact.

Each area module defines:
  MESSAGES  {name: [row, ...]}, the name relative to the package ("Request.RequestUACreation"). A row is
            (documented name, number, label, type, default):
              label    "required", "optional" or "repeated"
              type     a scalar ("uint32", "sint32", "string", "bytes", ...) or a message or enum of the table
              default  the value the table gives, or None when it gives none
            The envelopes (Request, Response, Notify) take rows from several modules; any other message
            belongs to one module.
  ENUMS     {name: values}. A top-level enum's value names are ours: its valid numbers are listed, a pair
            (a, b) standing for a to b. A nested enum's names are documented: {name: number}.

A field whose documented name equals a type nested in the same message is named with a lower-case first
letter in the schema (protoc refuses the documented name); the test applies that rule itself.

Only descriptors are read: no daemon runs.
"""

import glob
import importlib
import os
import unittest

from google.protobuf.descriptor import FieldDescriptor

import imsCommonStruc_pb2 as pb

PACKAGE = "imsCommonStruc"
ENVELOPES = ("Request", "Response", "Notify")

LABELS = {
    FieldDescriptor.LABEL_OPTIONAL: "optional",
    FieldDescriptor.LABEL_REQUIRED: "required",
    FieldDescriptor.LABEL_REPEATED: "repeated",
}
SCALARS = {
    FieldDescriptor.TYPE_DOUBLE: "double", FieldDescriptor.TYPE_FLOAT: "float",
    FieldDescriptor.TYPE_INT64: "int64", FieldDescriptor.TYPE_UINT64: "uint64",
    FieldDescriptor.TYPE_INT32: "int32", FieldDescriptor.TYPE_FIXED64: "fixed64",
    FieldDescriptor.TYPE_FIXED32: "fixed32", FieldDescriptor.TYPE_BOOL: "bool",
    FieldDescriptor.TYPE_STRING: "string", FieldDescriptor.TYPE_BYTES: "bytes",
    FieldDescriptor.TYPE_UINT32: "uint32", FieldDescriptor.TYPE_SFIXED32: "sfixed32",
    FieldDescriptor.TYPE_SFIXED64: "sfixed64", FieldDescriptor.TYPE_SINT32: "sint32",
    FieldDescriptor.TYPE_SINT64: "sint64",
}
SCALAR_NAMES = set(SCALARS.values())


def area_modules():
    here = os.path.dirname(os.path.abspath(__file__))
    names = sorted(os.path.basename(path)[:-3] for path in glob.glob(os.path.join(here, "wire_fields_*.py")))
    return [importlib.import_module(name) for name in names]


def merge(modules):
    """The areas' rows as ({message: [(row, module name)]}, {enum: values}, [table faults])."""
    messages, owners, enums, faults = {}, {}, {}, []
    for module in modules:
        area = module.__name__
        for name, rows in getattr(module, "MESSAGES", {}).items():
            if name in owners and name not in ENVELOPES:
                faults.append("message %s has rows in %s and %s" % (name, owners[name], area))
            owners.setdefault(name, area)
            messages.setdefault(name, []).extend((row, area) for row in rows)
        for name, values in getattr(module, "ENUMS", {}).items():
            if name in enums:
                faults.append("enum %s is listed twice (again in %s)" % (name, area))
                continue
            enums[name] = values
    return messages, enums, faults


def enum_values(values):
    """{number: name or None} of a table enum."""
    if isinstance(values, dict):
        return {number: name for name, number in values.items()}
    numbers = {}
    for value in values:
        low, high = value if isinstance(value, tuple) else (value, value)
        numbers.update((number, None) for number in range(low, high + 1))
    return numbers


def schema_messages():
    def walk(message):
        yield message
        for nested in message.nested_types:
            yield from walk(nested)
    for message in pb.DESCRIPTOR.message_types_by_name.values():
        yield from walk(message)


def schema_enums():
    yield from pb.DESCRIPTOR.enum_types_by_name.values()
    for message in schema_messages():
        yield from message.enum_types


def relative(full_name):
    return full_name[len(PACKAGE) + 1:]


def schema_type(field):
    if field.type == FieldDescriptor.TYPE_MESSAGE:
        return relative(field.message_type.full_name)
    if field.type == FieldDescriptor.TYPE_ENUM:
        return relative(field.enum_type.full_name)
    return SCALARS[field.type]


def schema_default(field):
    return field.default_value if field.has_default_value else None


def find(kind, name):
    """The schema's message or enum descriptor of that name (relative to the package), or None."""
    pool = pb.DESCRIPTOR.pool
    try:
        if kind == "message":
            return pool.FindMessageTypeByName(PACKAGE + "." + name)
        return pool.FindEnumTypeByName(PACKAGE + "." + name)
    except KeyError:
        return None


def same_value(a, b):
    # True == 1 in Python: a bool default must not pass for a number, nor the reverse.
    return type(a) is type(b) and a == b


MESSAGES, ENUMS, TABLE_FAULTS = merge(area_modules())


def nested_type_names(message):
    """Names of the types that the table nests directly in the message."""
    prefix = message + "."
    return {name[len(prefix):] for name in list(MESSAGES) + list(ENUMS)
            if name.startswith(prefix) and "." not in name[len(prefix):]}


def schema_name(message, documented):
    if documented in nested_type_names(message):
        return documented[0].lower() + documented[1:]
    return documented


def field_faults(message, rows, descriptor):
    """What differs between the message's rows and its descriptor, one line per difference."""
    faults = []
    fields = descriptor.fields_by_name
    expected = set()
    for row, _ in rows:
        if len(row) != 5:
            continue  # test_the_table_is_consistent names it
        documented, number, label, type_name, default = row
        name = schema_name(message, documented)
        expected.add(name)
        what = "%s (%d %s %s)" % (name, number, label, type_name)
        field = fields.get(name)
        if field is None:
            near = [other for other in fields if other.lower() == name.lower()]
            faults.append("%s: not in the schema%s" % (what, " (the schema has %s)" % near[0] if near else ""))
            continue
        if field.number != number:
            faults.append("%s: number %d in the schema, %d in the table" % (name, field.number, number))
        if LABELS[field.label] != label:
            faults.append("%s: %s in the schema, %s in the table" % (name, LABELS[field.label], label))
        if schema_type(field) != type_name:
            faults.append("%s: type %s in the schema, %s in the table" % (name, schema_type(field), type_name))
        if not same_value(schema_default(field), default):
            faults.append("%s: default %r in the schema, %r in the table"
                          % (name, schema_default(field), default))
        if field.GetOptions().packed:
            faults.append("%s: packed in the schema; no field is packed" % name)
    for name, field in fields.items():
        if name not in expected:
            faults.append("%s (%d %s %s): in the schema, not in the table"
                          % (name, field.number, LABELS[field.label], schema_type(field)))
    return faults


class WireNumbers(unittest.TestCase):
    def test_the_table_is_consistent(self):
        faults = list(TABLE_FAULTS)
        for message, rows in MESSAGES.items():
            numbers, names = {}, {}
            for row, area in rows:
                if len(row) != 5:
                    faults.append("%s: row %r of %s is not (name, number, label, type, default)"
                                  % (message, row, area))
                    continue
                name, number, label, type_name, default = row
                if number in numbers:
                    faults.append("%s: number %d for %s (%s) and %s (%s)"
                                  % (message, number, numbers[number][0], numbers[number][1], name, area))
                if name in names:
                    faults.append("%s: %s listed twice (%s, %s)" % (message, name, names[name], area))
                numbers.setdefault(number, (name, area))
                names.setdefault(name, area)
                if label not in LABELS.values():
                    faults.append("%s.%s: label %r" % (message, name, label))
                if type_name not in SCALAR_NAMES and type_name not in MESSAGES and type_name not in ENUMS:
                    faults.append("%s.%s: type %s is neither a scalar nor a message or enum of the table"
                                  % (message, name, type_name))
                if default is not None and (label == "repeated" or type_name in MESSAGES):
                    faults.append("%s.%s: a default on a repeated or message field" % (message, name))
        for name, values in ENUMS.items():
            if "." in name and not isinstance(values, dict):
                faults.append("enum %s is nested: its documented value names belong in the table" % name)
        if faults:
            self.fail("faults of the table itself:\n  " + "\n  ".join(faults))

    def test_every_table_message_and_enum_exists_under_its_full_name(self):
        self.assertEqual((pb.DESCRIPTOR.package, pb.DESCRIPTOR.syntax), (PACKAGE, "proto2"))
        missing = []
        for kind, names in (("message", MESSAGES), ("enum", ENUMS)):
            for name in names:
                descriptor = find(kind, name)
                if descriptor is None or descriptor.full_name != PACKAGE + "." + name:
                    missing.append("%s %s" % (kind, name))
        if missing:
            self.fail("in the table, not in the schema:\n  " + "\n  ".join(missing))

    def test_every_schema_message_and_enum_has_rows(self):
        uncovered = ["message " + relative(m.full_name) for m in schema_messages()
                     if relative(m.full_name) not in MESSAGES]
        uncovered += ["enum " + relative(e.full_name) for e in schema_enums() if relative(e.full_name) not in ENUMS]
        if uncovered:
            self.fail("in the schema, without rows in any wire_fields_*.py:\n  " + "\n  ".join(uncovered))

    def test_every_field_is_exact(self):
        for message, rows in MESSAGES.items():
            with self.subTest(message=message):
                descriptor = find("message", message)
                if descriptor is None:
                    self.fail("%s.%s is not in the schema" % (PACKAGE, message))
                faults = field_faults(message, rows, descriptor)
                if faults:
                    self.fail("%s.%s:\n  %s" % (PACKAGE, message, "\n  ".join(faults)))

    def test_every_enum_has_exactly_its_values(self):
        for name, values in ENUMS.items():
            with self.subTest(enum=name):
                descriptor = find("enum", name)
                if descriptor is None:
                    self.fail("enum %s.%s is not in the schema" % (PACKAGE, name))
                table = enum_values(values)
                schema = {value.number: value.name for value in descriptor.values}
                faults = ["%d: in the table, not in the schema" % n for n in sorted(set(table) - set(schema))]
                faults += ["%d (%s): in the schema, not in the table" % (n, schema[n])
                           for n in sorted(set(schema) - set(table))]
                faults += ["%d: named %s in the schema, %s in the table" % (n, schema[n], table[n])
                           for n in sorted(set(table) & set(schema))
                           if table[n] is not None and table[n] != schema[n]]
                if faults:
                    self.fail("enum %s.%s:\n  %s" % (PACKAGE, name, "\n  ".join(faults)))


if __name__ == "__main__":
    unittest.main()
