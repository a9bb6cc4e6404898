#!/usr/bin/env python3
"""Checks ORREL export documents against the export schema.

    validate_export.py SCHEMA FILE...            every FILE must be valid
    validate_export.py SCHEMA --invalid FILE...  every FILE must be rejected

Prints one line per file that breaks the expectation and exits 1 if there is any.
"""
import json
import sys

import jsonschema


def main(arguments):
    if len(arguments) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    schema_path, files = arguments[0], arguments[1:]
    expect_valid = True
    if files and files[0] == "--invalid":
        expect_valid, files = False, files[1:]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema)
    failures = 0
    for path in files:
        try:
            with open(path, encoding="utf-8") as f:
                document = json.load(f)
        except (OSError, ValueError) as error:
            # Not a document at all: never valid, whichever way the files are expected.
            if expect_valid:
                failures += 1
                print(f"{path}: not a JSON document: {error}")
            continue
        errors = sorted(validator.iter_errors(document), key=lambda e: list(e.path))
        if expect_valid and errors:
            failures += 1
            for error in errors[:5]:
                where = "/".join(str(p) for p in error.path)
                print(f"{path}: /{where}: {error.message}")
        elif not expect_valid and not errors:
            failures += 1
            print(f"{path}: accepted, but it should have been rejected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
