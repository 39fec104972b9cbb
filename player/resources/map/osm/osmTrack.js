// The OpenStreetMap page: a marker on the newest position and the track driven so far,
// each piece coloured by the speed at its end. The player calls
// MapMarking(latitude text, longitude text, speed text in km/h) at most once a second.

var kOsmStart = [37.40378, 127.15902];
var kOsmZoom = 18; // street level: a second at town speeds is a few tens of pixels
var kOsmMaxPieces = 20000; // oldest pieces go first, so a long run stays small
var kOsmJumpMetres = 2000; // a longer step (a new recording, a seek) starts a new track
var kOsmDecimalDegrees = /^\s*[-+]?[0-9]+(\.[0-9]*)?\s*$/;
var kOsmSpeeds = [0, 30, 60, 90, 120];

var osmMap = null;
var osmMarker = null;
var osmTrack = null;
var osmLast = null;

// Green at a standstill through yellow to red at 120 km/h and above.
function OsmSpeedColour(kmh) {
    var speed = isFinite(kmh) ? Math.min(Math.max(kmh, 0), 120) : 0;
    return "hsl(" + Math.round(120 - speed) + ", 85%, 42%)";
}

function OsmEscape(text) {
    return String(text).replace(/[&<>"']/g, function(c) {
        return "&#" + c.charCodeAt(0) + ";";
    });
}

function OsmAttribution(config) {
    return '<a href="' + OsmEscape(config.attributionUrl) + '">' +
           OsmEscape(config.attribution) + "</a>";
}

function OsmSpeedLegend() {
    var legend = L.control({position: "bottomright"});
    legend.onAdd = function() {
        var div = L.DomUtil.create("div", "speed-legend");
        var rows = [];
        for (var i = 0; i < kOsmSpeeds.length; i++) {
            rows.push('<span style="background:' + OsmSpeedColour(kOsmSpeeds[i]) + '"></span>' +
                      kOsmSpeeds[i] + (i == kOsmSpeeds.length - 1 ? "+" : "") + " km/h");
        }
        div.innerHTML = rows.join("<br>");
        return div;
    };
    return legend;
}

function OsmTrackStart(element, notice, config) {
    osmMap = L.map(element).setView(kOsmStart, kOsmZoom);
    var tiles = L.tileLayer(config.tileUrl, {maxZoom: 19, attribution: OsmAttribution(config)});
    tiles.on("tileerror", function() { notice.style.display = "block"; });
    tiles.on("tileload", function() { notice.style.display = "none"; });
    tiles.addTo(osmMap);
    L.control.scale({imperial: false}).addTo(osmMap);
    OsmSpeedLegend().addTo(osmMap);
    osmTrack = L.layerGroup().addTo(osmMap);
    var icon = L.icon({iconUrl: "osm/arrow.gif", iconSize: [26, 35], iconAnchor: [12, 35]});
    osmMarker = L.marker(kOsmStart, {icon: icon, keyboard: false}).addTo(osmMap);
}

// Texts that are not decimal degrees (degrees and minutes, hemisphere letters) are
// not a position: the marker stays where it is.
function MapMarking(dx, dy, speed) {
    if (!kOsmDecimalDegrees.test(dx) || !kOsmDecimalDegrees.test(dy)) {
        return;
    }
    var lat = parseFloat(dx), lon = parseFloat(dy);
    if (Math.abs(lat) > 90 || Math.abs(lon) > 180) {
        return;
    }
    var point = L.latLng(lat, lon);
    if (osmLast != null && osmLast.distanceTo(point) <= kOsmJumpMetres) {
        var colour = OsmSpeedColour(parseFloat(speed));
        L.polyline([osmLast, point], {color: colour, weight: 5, opacity: 0.9}).addTo(osmTrack);
        var pieces = osmTrack.getLayers();
        if (pieces.length > kOsmMaxPieces) {
            osmTrack.removeLayer(pieces[0]);
        }
    }
    osmLast = point;
    osmMarker.setLatLng(point);
    osmMap.panTo(point, {animate: false});
}
