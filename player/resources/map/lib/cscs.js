// A small coordinate-system converter after PROJ.4's cs2cs, for transverse Mercator
// and UTM grids and geographic systems, with three- and seven-parameter datum shifts.
// Needs geocent.js and tmerc.js loaded before it.
//
//   csList.NAME = "+proj=tmerc +lat_0=38 ...";   (one definition file per system)
//   var from = new CS(csList.GOOGLE_WGS84), to = new CS(csList.TM128_katech_3param);
//   var p = new PT(longitude, latitude);
//   cs_transform(from, to, p);                    (p now holds x and y in metres)

var csList = {};

var CS_D2R = Math.PI / 180.0;
var CS_SEC_TO_RAD = Math.PI / 180.0 / 3600.0;
var CS_WGS84_A = 6378137.0;
var CS_WGS84_B = 6356752.3142451793;

// A point: x is the easting or longitude, y the northing or latitude.
function PT(x, y) {
    this.x = x;
    this.y = y;
    this.z = 0.0;
}

// A coordinate system from a definition in PROJ.4 parameter syntax. Parameters it
// does not know, and values it cannot read, are noted in this.errors and ignored.
function CS(definition) {
    this.errors = "";
    this.title = "";
    this.proj = "longlat";
    this.long0 = 0.0;
    this.lat0 = 0.0;
    this.x0 = 0.0;
    this.y0 = 0.0;
    this.k0 = 1.0;
    this.toMeter = 1.0;
    this.zone = 0;
    this.fromGreenwich = 0.0;
    this.datumType = GEOCENT_DATUM_WGS84;
    this.datumParams = [0.0, 0.0, 0.0];
    var a = NaN, b = NaN, towgs84 = null;

    var pairs = String(definition).split("+");
    for (var i = 0; i < pairs.length; i++) {
        var pair = pairs[i].replace(/^\s+|\s+$/g, "");
        if (pair == "") {
            continue;
        }
        var eq = pair.indexOf("=");
        var name = eq < 0 ? pair : pair.substring(0, eq);
        var value = eq < 0 ? "" : pair.substring(eq + 1);
        switch (name) {
        case "title": this.title = value; break;
        case "proj": this.proj = value; break;
        case "a": a = this.number(name, value); break;
        case "b": b = this.number(name, value); break;
        case "lon_0": this.long0 = this.number(name, value) * CS_D2R; break;
        case "lat_0": this.lat0 = this.number(name, value) * CS_D2R; break;
        case "x_0": this.x0 = this.number(name, value); break;
        case "y_0": this.y0 = this.number(name, value); break;
        case "k": this.k0 = this.number(name, value); break;
        case "to_meter": this.toMeter = this.number(name, value); break;
        case "zone": this.zone = this.number(name, value); break;
        case "from_greenwich": this.fromGreenwich = this.number(name, value) * CS_D2R; break;
        case "towgs84": towgs84 = value.split(","); break;
        default: this.errors += "unknown parameter " + name + "\n";
        }
    }

    if (isNaN(a) || isNaN(b)) {
        if (!isNaN(a) || !isNaN(b)) {
            this.errors += "a and b must come together; using WGS84\n";
        }
        a = CS_WGS84_A;
        b = CS_WGS84_B;
    }
    this.a = a;
    this.b = b;
    this.es = (a * a - b * b) / (a * a);
    if (towgs84 != null) {
        this.setDatum(towgs84);
    }

    if (this.proj == "longlat" || this.proj == "latlong") {
        this.geographic = true;
    } else if (this.proj == "tmerc") {
        this.geographic = false;
        tmerc_init(this);
    } else if (this.proj == "utm") {
        this.geographic = false;
        utm_init(this);
    } else {
        this.errors += "unknown projection " + this.proj + "\n";
        this.geographic = true;
    }
}

CS.prototype.number = function(name, value) {
    var n = parseFloat(value);
    if (isNaN(n)) {
        this.errors += "bad value of " + name + "\n";
        return 0.0;
    }
    return n;
};

// Three values not all zero: a three-parameter shift. Seven values with a rotation or a
// scale: a seven-parameter shift, rotations in arc-seconds and scale in parts per million.
CS.prototype.setDatum = function(values) {
    var v = [];
    for (var i = 0; i < values.length; i++) {
        v.push(this.number("towgs84", values[i]));
    }
    if (v.length == 7 && (v[3] != 0 || v[4] != 0 || v[5] != 0 || v[6] != 0)) {
        this.datumType = GEOCENT_DATUM_7PARAM;
        this.datumParams = [v[0], v[1], v[2], v[3] * CS_SEC_TO_RAD, v[4] * CS_SEC_TO_RAD,
                            v[5] * CS_SEC_TO_RAD, v[6] / 1000000.0 + 1.0];
    } else if ((v.length == 3 || v.length == 7) && (v[0] != 0 || v[1] != 0 || v[2] != 0)) {
        this.datumType = GEOCENT_DATUM_3PARAM;
        this.datumParams = [v[0], v[1], v[2]];
    } else if (v.length != 3 && v.length != 7) {
        this.errors += "towgs84 needs 3 or 7 values\n";
    }
};

function cs_same_datum(source, destination) {
    if (source.datumType != destination.datumType || source.a != destination.a ||
        Math.abs(source.es - destination.es) > 5.0e-11) {
        return false;
    }
    for (var i = 0; i < source.datumParams.length; i++) {
        if (source.datumParams[i] != destination.datumParams[i]) {
            return false;
        }
    }
    return true;
}

// Geodetic point (radians) of the source datum to the destination datum, through
// geocentric coordinates and WGS84.
function cs_datum_transform(source, destination, p) {
    if (source.datumType == GEOCENT_DATUM_WGS84 && destination.datumType == GEOCENT_DATUM_WGS84) {
        return;
    }
    if (cs_same_datum(source, destination)) {
        return;
    }
    geodetic_to_geocentric(source.a, source.es, p);
    geocentric_to_wgs84(source.datumType, source.datumParams, p);
    geocentric_from_wgs84(destination.datumType, destination.datumParams, p);
    geocentric_to_geodetic(destination.a, destination.es, p);
}

// Converts p from the source system to the destination system in place. Geographic
// values are in degrees (x longitude, y latitude); projected ones in the system's unit.
// Returns false when the source grid's inverse does not converge.
function cs_transform(source, destination, p) {
    if (source.geographic) {
        p.x *= CS_D2R;
        p.y *= CS_D2R;
    } else {
        p.x *= source.toMeter;
        p.y *= source.toMeter;
        if (!source.inverse(p)) {
            return false;
        }
    }
    p.x += source.fromGreenwich;

    cs_datum_transform(source, destination, p);

    p.x -= destination.fromGreenwich;
    if (destination.geographic) {
        p.x /= CS_D2R;
        p.y /= CS_D2R;
    } else {
        destination.forward(p);
        p.x /= destination.toMeter;
        p.y /= destination.toMeter;
    }
    return true;
}
