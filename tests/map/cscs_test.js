// The map pages' coordinate library: the Naver page's conversion, every definition
// file, and agreement with PROJ's cs2cs (proj_reference.csv, made by make_proj_table.js).
"use strict";
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const test = require("node:test");
const { loadLibrary } = require("./load_library");

const lib = loadLibrary();
const kMetresPerDegree = 111320;

function convert(fromName, toName, x, y) {
    const p = new lib.PT(x, y);
    const from = new lib.CS(lib.csList[fromName]);
    assert.ok(lib.cs_transform(from, new lib.CS(lib.csList[toName]), p));
    return p;
}

// Distance in metres between two points of a system, for geographic ones near lat.
function distance(system, a, b) {
    if (!new lib.CS(lib.csList[system]).geographic) {
        return Math.hypot(a.x - b.x, a.y - b.y);
    }
    const cosLat = Math.cos((a.y * Math.PI) / 180);
    return kMetresPerDegree * Math.hypot((a.x - b.x) * cosLat, a.y - b.y);
}

// The Naver page hands the GPS texts over as they come, as strings.
test("the Naver page's points convert to TM128 within a metre", () => {
    for (const [lat, lon, x, y] of [
        ["37.5", "127.0", 311778, 544679],
        ["37.403780", "127.159020", 325744, 533863],
    ]) {
        const p = convert("GOOGLE_WGS84", "TM128_katech_3param", lon, lat);
        assert.ok(Math.abs(p.x - x) < 1 && Math.abs(p.y - y) < 1, `${lat} ${lon}: ${p.x} ${p.y}`);
    }
});

test("every definition file reads without errors", () => {
    const names = Object.keys(lib.csList).sort();
    assert.deepStrictEqual(names, [
        "EPSG102757", "EPSG102758", "EPSG26591", "EPSG26912", "EPSG4139", "EPSG4181",
        "EPSG4302", "GOOGLE_WGS84", "KOREA_CENTER_TM_3param", "TM128_katech_3param",
        "TM128_katech_7param", "UTM_K",
    ]);
    for (const name of names) {
        assert.strictEqual(new lib.CS(lib.csList[name]).errors, "", name);
    }
});

test("agrees with cs2cs within 0.01 m, forwards and back", (t) => {
    const rows = fs.readFileSync(path.join(__dirname, "proj_reference.csv"), "utf8")
        .trim().split("\n").slice(1).map((line) => line.split(","));
    assert.ok(rows.length > 100);
    let worst = 0;
    for (const [system, lon, lat, x, y, backLon, backLat] of rows) {
        const expected = { x: Number(x), y: Number(y) };
        const forward = convert("GOOGLE_WGS84", system, Number(lon), Number(lat));
        const error = distance(system, forward, expected);
        assert.ok(error < 0.01, `${system} ${lon} ${lat}: ${forward.x} ${forward.y}: ${error} m`);
        const back = convert(system, "GOOGLE_WGS84", expected.x, expected.y);
        const expectedBack = { x: Number(backLon), y: Number(backLat) };
        const backError = distance("GOOGLE_WGS84", back, expectedBack);
        assert.ok(backError < 0.01, `${system} ${x} ${y} back: ${backError} m off`);
        worst = Math.max(worst, error, backError);
    }
    t.diagnostic(`largest difference ${worst.toFixed(4)} m`);
});

test("definitions: datum kinds, unknown parameters, units", () => {
    const cases = [
        ["+proj=longlat +towgs84=1,2,3", lib.GEOCENT_DATUM_3PARAM, ""],
        ["+proj=longlat +towgs84=1,2,3,0,0,0,0", lib.GEOCENT_DATUM_3PARAM, ""],
        ["+proj=longlat +towgs84=0,0,0", lib.GEOCENT_DATUM_WGS84, ""],
        ["+proj=longlat +towgs84=0,0,0,0,0,0,1", lib.GEOCENT_DATUM_7PARAM, ""],
        ["+proj=longlat +towgs84=1,2", lib.GEOCENT_DATUM_WGS84, "towgs84 needs 3 or 7 values\n"],
        ["+proj=longlat +ellps=bessel", lib.GEOCENT_DATUM_WGS84, "unknown parameter ellps\n"],
        ["+proj=merc", lib.GEOCENT_DATUM_WGS84, "unknown projection merc\n"],
        ["+proj=tmerc +k=abc", lib.GEOCENT_DATUM_WGS84, "bad value of k\n"],
        ["+proj=longlat +a=6377397.155", lib.GEOCENT_DATUM_WGS84,
         "a and b must come together; using WGS84\n"],
    ];
    for (const [definition, datumType, errors] of cases) {
        const cs = new lib.CS(definition);
        assert.strictEqual(cs.datumType, datumType, definition);
        assert.strictEqual(cs.errors, errors, definition);
    }
    const seven = new lib.CS(lib.csList.TM128_katech_7param);
    assert.ok(Math.abs(seven.datumParams[3] - (-1.162 / 3600) * (Math.PI / 180)) < 1e-15);
    assert.ok(Math.abs(seven.datumParams[6] - 1.000006342) < 1e-12);
});

test("texts that are not decimal degrees do not become a position", () => {
    const p = convert("GOOGLE_WGS84", "TM128_katech_3param", "127 09.5E", "37 24.2N");
    assert.ok(Number.isNaN(p.x) && Number.isNaN(p.y));
});

test("cscs.diff is the patch from cscs.js.orig to cscs.js", () => {
    const { spawnSync } = require("node:child_process");
    const { kLibrary } = require("./load_library");
    const diff = spawnSync("diff", ["-u", "--label", "cscs.js.orig", "--label", "cscs.js",
        path.join(kLibrary, "cscs.js.orig"), path.join(kLibrary, "cscs.js")], { encoding: "utf8" });
    assert.strictEqual(diff.status, 1, diff.stderr);
    assert.strictEqual(diff.stdout, fs.readFileSync(path.join(kLibrary, "cscs.diff"), "utf8"));
});

// The Naver page's own script over stand-ins for the map service's classes: MapMarking
// swaps its texts into longitude and latitude and moves the marker and the map to TM128.
test("the Naver page's MapMarking moves the marker to the TM128 point", () => {
    const { kLibrary } = require("./load_library");
    const page = fs.readFileSync(path.join(kLibrary, "..", "naver.htm"), "utf8");
    const script = page.match(/<script type="text\/javascript">([\s\S]*?)<\/script>/)[1];
    const moves = [];
    const record = (what) => (point) => moves.push([what, point.x, point.y]);
    Object.assign(lib, {
        document: { getElementById: () => ({}) },
        NMap: function () {
            this.setCenterAndZoom = record("start");
            this.setCenter = record("centre");
            this.addOverlay = () => {};
            this.addControl = () => {};
        },
        NMark: function () { this.show = () => {}; this.setPoint = record("marker"); },
        NIcon: function () {},
        NSize: function () {},
        NZoomControl: function () { this.setAlign = () => {}; this.setValign = () => {}; },
    });
    require("node:vm").runInContext(script + '\nMapMarking("37.5", "127.0");', lib);
    assert.strictEqual(moves.length, 3);
    const near = ([, x, y], ex, ey) => Math.abs(x - ex) < 1 && Math.abs(y - ey) < 1;
    assert.ok(near(moves[0], 325744, 533863), String(moves[0]));
    assert.deepStrictEqual(moves.slice(1).map((m) => m[0]), ["centre", "marker"]);
    assert.ok(near(moves[1], 311778, 544679) && near(moves[2], 311778, 544679), String(moves));
});
