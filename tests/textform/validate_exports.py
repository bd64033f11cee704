"""Validates every *.json file of a folder against a JSON Schema (draft 2020-12).

Prints the name of each file that does not meet it, one a line; exits 2 when
the schema itself is not a valid draft 2020-12 schema."""
import glob
import json
import os
import sys

import jsonschema

schema = json.load(open(sys.argv[1], encoding="utf-8"))
try:
    jsonschema.Draft202012Validator.check_schema(schema)
except jsonschema.SchemaError as error:
    print("schema:", error.message)
    sys.exit(2)
validator = jsonschema.Draft202012Validator(schema)
for path in sorted(glob.glob(os.path.join(sys.argv[2], "*.json"))):
    with open(path, encoding="utf-8") as f:
        if not validator.is_valid(json.load(f)):
            print(os.path.basename(path))
