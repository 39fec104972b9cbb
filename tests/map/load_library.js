// Loads the map pages' coordinate library into a fresh context, the way the pages do:
// plain scripts sharing one global scope. Returns that context.
"use strict";
const fs = require("fs");
const path = require("path");
const vm = require("vm");

const kLibrary = path.join(__dirname, "..", "..", "player", "resources", "map", "lib");

function loadLibrary() {
    const context = vm.createContext({});
    const defs = fs.readdirSync(path.join(kLibrary, "defs")).sort().map((f) => "defs/" + f);
    for (const file of ["geocent.js", "tmerc.js", "cscs.js", ...defs]) {
        const text = fs.readFileSync(path.join(kLibrary, file), "utf8");
        vm.runInContext(text, context, { filename: file });
    }
    return context;
}

module.exports = { loadLibrary, kLibrary };
