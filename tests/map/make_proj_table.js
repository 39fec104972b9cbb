// Writes proj_reference.csv: points across each definition's area converted from WGS84
// by PROJ's cs2cs with the definition's own parameters (x, y), and those results
// converted back (back_longitude, back_latitude; the height is dropped on the way, so
// they differ from the first pair by millimetres). Run it again (node
// make_proj_table.js > proj_reference.csv) after changing a definition; the test then
// needs no cs2cs.
"use strict";
const { execFileSync } = require("child_process");
const { loadLibrary } = require("./load_library");

// Longitude and latitude ranges (degrees) and steps per axis of each system's points.
const kAreas = {
    TM128_katech_3param: [124.5, 131.5, 33.0, 38.6, 6],
    TM128_katech_7param: [124.5, 131.5, 33.0, 38.6, 6],
    KOREA_CENTER_TM_3param: [125.0, 129.0, 33.5, 38.5, 4],
    UTM_K: [124.5, 131.5, 33.0, 38.6, 4],
    EPSG26912: [-114.0, -108.0, 31.5, 49.0, 3],
    EPSG102757: [-109.5, -107.5, 41.0, 45.0, 3],
    EPSG102758: [-111.0, -109.5, 41.0, 45.0, 3],
    EPSG26591: [6.7, 12.0, 37.0, 47.0, 3],
    EPSG4139: [-67.3, -65.2, 17.9, 18.5, 3],
    EPSG4181: [5.7, 6.5, 49.4, 50.2, 3],
    EPSG4302: [-61.9, -60.5, 10.0, 11.4, 3],
};

// The definition as cs2cs arguments: without its title, with the prime meridian as +pm.
function projArguments(definition) {
    return definition
        .split("+")
        .map((pair) => pair.trim())
        .filter((pair) => pair !== "" && !pair.startsWith("title="))
        .map((pair) => "+" + pair.replace(/^from_greenwich=/, "pm="));
}

const library = loadLibrary();
// Without towgs84 PROJ would treat the source as an unknown datum and shift nothing;
// the library takes a definition without towgs84 as WGS84 itself.
const source = [...projArguments(library.csList.GOOGLE_WGS84), "+towgs84=0,0,0"];
console.log("system,longitude,latitude,x,y,back_longitude,back_latitude");
function cs2cs(from, to, points) {
    const input = points.map((p) => p.join(" ")).join("\n") + "\n";
    const output = execFileSync("cs2cs", ["-f", "%.9f", ...from, "+to", ...to], { input });
    return output.toString().trim().split("\n").map((line) => line.split(/\s+/).slice(0, 2));
}
for (const [name, [lon0, lon1, lat0, lat1, steps]] of Object.entries(kAreas)) {
    const points = [];
    for (let i = 0; i < steps; i++) {
        for (let j = 0; j < steps; j++) {
            const lon = lon0 + ((lon1 - lon0) * i) / (steps - 1);
            const lat = lat0 + ((lat1 - lat0) * j) / (steps - 1);
            points.push([lon.toFixed(6), lat.toFixed(6)]);
        }
    }
    const destination = projArguments(library.csList[name]);
    const forward = cs2cs(source, destination, points);
    const back = cs2cs(destination, source, forward);
    points.forEach((point, k) => {
        console.log([name, ...point, ...forward[k], ...back[k]].join(","));
    });
}
