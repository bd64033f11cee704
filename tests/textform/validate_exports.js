// Validates every *.json file of a folder against a JSON Schema (draft
// 2020-12) with Ajv 8, as validate_exports.py does with Python's jsonschema:
//   node validate_exports.js AJV_FOLDER SCHEMA FOLDER
// AJV_FOLDER is where npm installed Ajv (--prefix). Prints the name of each file
// that does not meet the schema, one a line; exits 2 when the schema itself is
// not a valid draft 2020-12 schema.
"use strict";
const fs = require("fs");
const path = require("path");

const [ajvFolder, schemaFile, folder] = process.argv.slice(2);
const Ajv2020 = require(path.resolve(ajvFolder, "node_modules", "ajv", "dist", "2020")).default;
const ajv = new Ajv2020({ allErrors: false, strict: true, unicodeRegExp: true });
let validate;
try {
    validate = ajv.compile(JSON.parse(fs.readFileSync(schemaFile, "utf8")));
} catch (error) {
    console.log("schema:", error.message);
    process.exit(2);
}
const names = fs.readdirSync(folder).filter((name) => name.endsWith(".json")).sort();
let out = "";
for (const name of names)
    if (!validate(JSON.parse(fs.readFileSync(path.join(folder, name), "utf8"))))
        out += name + "\n";
process.stdout.write(out);
