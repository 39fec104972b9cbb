// Transverse Mercator and UTM, forward and inverse, with the series of the gctpc
// package (Snyder, "Map Projections: A Working Manual", 1987). Angles in radians,
// lengths in metres. A projection is set up by tmerc_init or utm_init on a
// coordinate system object (see cscs.js) and then used through its forward and
// inverse functions, which change a point {x, y} in place.

var TMERC_HALF_PI = Math.PI / 2;
var TMERC_EPSLN = 1.0e-10;
var TMERC_MAX_ITER = 6;

function tmerc_e0fn(x) { return 1.0 - 0.25 * x * (1.0 + x / 16.0 * (3.0 + 1.25 * x)); }
function tmerc_e1fn(x) { return 0.375 * x * (1.0 + 0.25 * x * (1.0 + 0.46875 * x)); }
function tmerc_e2fn(x) { return 0.05859375 * x * x * (1.0 + 0.75 * x); }
function tmerc_e3fn(x) { return x * x * x * (35.0 / 3072.0); }

// Distance along the meridian from the equator to latitude phi, over a.
function tmerc_mlfn(e0, e1, e2, e3, phi) {
    return e0 * phi - e1 * Math.sin(2.0 * phi) + e2 * Math.sin(4.0 * phi) -
           e3 * Math.sin(6.0 * phi);
}

// A longitude brought into -pi..pi.
function tmerc_adjust_lon(x) {
    while (Math.abs(x) > Math.PI) {
        x -= (x < 0 ? -2 : 2) * Math.PI;
    }
    return x;
}

function tmerc_init(cs) {
    cs.e0 = tmerc_e0fn(cs.es);
    cs.e1 = tmerc_e1fn(cs.es);
    cs.e2 = tmerc_e2fn(cs.es);
    cs.e3 = tmerc_e3fn(cs.es);
    cs.ml0 = cs.a * tmerc_mlfn(cs.e0, cs.e1, cs.e2, cs.e3, cs.lat0);
    cs.esp = cs.es / (1.0 - cs.es);
    cs.forward = tmerc_forward;
    cs.inverse = tmerc_inverse;
}

// UTM: the zone's central meridian, scale 0.9996, false easting 500 km (and a false
// northing of 10 000 km south of the equator, given by y_0).
function utm_init(cs) {
    var zone = cs.zone;
    if (!(zone >= 1 && zone <= 60)) {
        zone = Math.floor((tmerc_adjust_lon(cs.long0) + Math.PI) * 30.0 / Math.PI) + 1;
    }
    cs.long0 = ((zone - 1) * 6 - 180 + 3) * Math.PI / 180.0;
    cs.lat0 = 0.0;
    cs.k0 = 0.9996;
    cs.x0 = 500000.0;
    tmerc_init(cs);
}

function tmerc_forward(p) {
    var cs = this;
    var lon = p.x, lat = p.y;
    var deltaLon = tmerc_adjust_lon(lon - cs.long0);
    var sinPhi = Math.sin(lat), cosPhi = Math.cos(lat);
    var al = cosPhi * deltaLon;
    var als = al * al;
    var c = cs.esp * cosPhi * cosPhi;
    var tq = Math.tan(lat);
    var t = tq * tq;
    var con = 1.0 - cs.es * sinPhi * sinPhi;
    var n = cs.a / Math.sqrt(con);
    var ml = cs.a * tmerc_mlfn(cs.e0, cs.e1, cs.e2, cs.e3, lat);
    p.x = cs.k0 * n * al *
              (1.0 + als / 6.0 *
                         (1.0 - t + c + als / 20.0 *
                                            (5.0 - 18.0 * t + t * t + 72.0 * c - 58.0 * cs.esp))) +
          cs.x0;
    p.y = cs.k0 * (ml - cs.ml0 +
                   n * tq *
                       (als * (0.5 + als / 24.0 *
                                         (5.0 - t + 9.0 * c + 4.0 * c * c +
                                          als / 30.0 * (61.0 - 58.0 * t + t * t + 600.0 * c -
                                                        330.0 * cs.esp))))) +
          cs.y0;
    return true;
}

function tmerc_inverse(p) {
    var cs = this;
    var x = p.x - cs.x0, y = p.y - cs.y0;
    var con = (cs.ml0 + y / cs.k0) / cs.a;
    var phi = con;
    for (var i = 0;; i++) {
        var deltaPhi = (con + cs.e1 * Math.sin(2.0 * phi) - cs.e2 * Math.sin(4.0 * phi) +
                        cs.e3 * Math.sin(6.0 * phi)) / cs.e0 - phi;
        phi += deltaPhi;
        if (Math.abs(deltaPhi) <= TMERC_EPSLN) {
            break;
        }
        if (i >= TMERC_MAX_ITER) {
            return false; // no convergence
        }
    }
    if (Math.abs(phi) >= TMERC_HALF_PI) {
        p.y = y < 0 ? -TMERC_HALF_PI : TMERC_HALF_PI;
        p.x = cs.long0;
        return true;
    }
    var sinPhi = Math.sin(phi), cosPhi = Math.cos(phi), tanPhi = Math.tan(phi);
    var c = cs.esp * cosPhi * cosPhi;
    var cs2 = c * c;
    var t = tanPhi * tanPhi;
    var ts = t * t;
    con = 1.0 - cs.es * sinPhi * sinPhi;
    var n = cs.a / Math.sqrt(con);
    var r = n * (1.0 - cs.es) / con;
    var d = x / (n * cs.k0);
    var ds = d * d;
    p.y = phi - (n * tanPhi * ds / r) *
                    (0.5 - ds / 24.0 *
                               (5.0 + 3.0 * t + 10.0 * c - 4.0 * cs2 - 9.0 * cs.esp -
                                ds / 30.0 * (61.0 + 90.0 * t + 298.0 * c + 45.0 * ts -
                                             252.0 * cs.esp - 3.0 * cs2)));
    p.x = tmerc_adjust_lon(cs.long0 +
                           d * (1.0 - ds / 6.0 *
                                          (1.0 + 2.0 * t + c - ds / 20.0 *
                                                                   (5.0 - 2.0 * c + 28.0 * t -
                                                                    3.0 * cs2 + 8.0 * cs.esp +
                                                                    24.0 * ts))) / cosPhi);
    return true;
}
