// Geodetic <-> geocentric conversion and the datum shifts to and from WGS84.
// Angles in radians, lengths in metres. Points are {x: longitude, y: latitude, z: height}
// for geodetic values and {x, y, z} for geocentric ones, changed in place.

var GEOCENT_DATUM_WGS84 = 0;
var GEOCENT_DATUM_3PARAM = 1;
var GEOCENT_DATUM_7PARAM = 2;

// Geodetic to geocentric on the ellipsoid of semi-major axis a and squared eccentricity es.
function geodetic_to_geocentric(a, es, p) {
    var lon = p.x, lat = p.y, h = p.z;
    var sinLat = Math.sin(lat), cosLat = Math.cos(lat);
    var rn = a / Math.sqrt(1.0 - es * sinLat * sinLat); // prime vertical radius
    p.x = (rn + h) * cosLat * Math.cos(lon);
    p.y = (rn + h) * cosLat * Math.sin(lon);
    p.z = (rn * (1.0 - es) + h) * sinLat;
}

// Geocentric to geodetic, iterating on latitude and height until the change of the
// latitude's sine is below 1e-12 (at most 30 rounds: it converges in a few).
function geocentric_to_geodetic(a, es, p) {
    var kGenau = 1.0e-12, kMaxIter = 30;
    var b = a * Math.sqrt(1.0 - es);
    var x = p.x, y = p.y, z = p.z;
    var dist = Math.sqrt(x * x + y * y);
    var rr = Math.sqrt(x * x + y * y + z * z);
    var lon, lat, h;
    if (dist / a < kGenau) {
        // On the polar axis.
        lon = 0.0;
        if (rr / a < kGenau) {
            p.x = 0.0; p.y = Math.PI / 2; p.z = -b;
            return;
        }
        p.x = 0.0; p.y = z >= 0 ? Math.PI / 2 : -Math.PI / 2; p.z = Math.abs(z) - b;
        return;
    }
    lon = Math.atan2(y, x);
    var ct = z / rr, st = dist / rr;
    var rx = 1.0 / Math.sqrt(1.0 - es * (2.0 - es) * st * st);
    var cphi0 = st * (1.0 - es) * rx, sphi0 = ct * rx;
    var cphi = cphi0, sphi = sphi0;
    for (var iter = 0; iter < kMaxIter; iter++) {
        var rn = a / Math.sqrt(1.0 - es * sphi0 * sphi0);
        h = dist * cphi0 + z * sphi0 - rn * (1.0 - es * sphi0 * sphi0);
        var rk = es * rn / (rn + h);
        rx = 1.0 / Math.sqrt(1.0 - rk * (2.0 - rk) * st * st);
        cphi = st * (1.0 - rk) * rx;
        sphi = ct * rx;
        var sdphi = sphi * cphi0 - cphi * sphi0;
        cphi0 = cphi;
        sphi0 = sphi;
        if (sdphi * sdphi <= kGenau * kGenau) {
            break;
        }
    }
    lat = Math.atan(sphi / Math.abs(cphi));
    p.x = lon; p.y = lat; p.z = h;
}

// Geocentric point of a datum with the given shift to WGS84.
function geocentric_to_wgs84(datumType, params, p) {
    if (datumType == GEOCENT_DATUM_3PARAM) {
        p.x += params[0]; p.y += params[1]; p.z += params[2];
    } else if (datumType == GEOCENT_DATUM_7PARAM) {
        var dx = params[0], dy = params[1], dz = params[2];
        var rx = params[3], ry = params[4], rz = params[5], m = params[6];
        var x = p.x, y = p.y, z = p.z;
        p.x = m * (x - rz * y + ry * z) + dx;
        p.y = m * (rz * x + y - rx * z) + dy;
        p.z = m * (-ry * x + rx * y + z) + dz;
    }
}

// The reverse of geocentric_to_wgs84 (for rotations of a few arc-seconds).
function geocentric_from_wgs84(datumType, params, p) {
    if (datumType == GEOCENT_DATUM_3PARAM) {
        p.x -= params[0]; p.y -= params[1]; p.z -= params[2];
    } else if (datumType == GEOCENT_DATUM_7PARAM) {
        var dx = params[0], dy = params[1], dz = params[2];
        var rx = params[3], ry = params[4], rz = params[5], m = params[6];
        var x = (p.x - dx) / m, y = (p.y - dy) / m, z = (p.z - dz) / m;
        p.x = x + rz * y - ry * z;
        p.y = -rz * x + y + rx * z;
        p.z = ry * x - rx * y + z;
    }
}
