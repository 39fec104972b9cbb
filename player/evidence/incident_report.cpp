/*
 * Gathers everything about one moment through a single GatherIncident call, then draws it page by
 * page into a PDF under a temporary name. The drawing functions read the same IncidentData and
 * write through one ReportPage or its painter, so pen and brush settings carry over from one to
 * the next. Stills also collects the JPEGs it really drew, and EmbedOriginalJpegs later swaps them
 * in by position, so that list must follow the order of images in the PDF. The finished file takes
 * its final name only after the swap, and a failure on the way returns a text instead.
 */
#include "incident_report.h"

#include "capture_stamp.h"
#include "gps_point.h"
#include "graph_geometry.h"
#include "incident_data.h"
#include "jpeg_passthrough.h"
#include "program_version.h"
#include "report_page.h"
#include "settings_choices.h"
#include "telemetry_text.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace evidence {

namespace {

constexpr double kMicrosPerSecond = 1e6;

// Reads each byte as one Latin-1 character and stops at the first zero byte.
QString Text(const std::string& text) {
    return QString::fromLatin1(text.c_str());
}

// Fixed notation keeps trailing zeros, so 0.5 with two decimals gives "0.50", and 7.6 with none
// gives "8".
std::string Seconds(double value, int decimals) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << value;
    return out.str();
}

// Only a version 8 header yields a unit from the info block. Otherwise the text is empty, which
// Header prints as "(none)" and the other callers pass on as it is.
const char* Unit(const IncidentData& d) {
    return d.header.version == 8 ? asd::SpeedUnitText(d.info.speedUnit) : "";
}

// The speed of the latest GPS record at or before `at`.
std::optional<int> SpeedAt(const IncidentData& d, asd::CaptureMicros at) {
    // Each match overwrites the one before, so the result is the latest record only while d.gps is
    // in capture order. It stays empty when every record is later than `at`, which keeps "unknown"
    // apart from a speed of 0.
    std::optional<int> speed;
    for (const TimedGps& g : d.gps) {
        if (g.capture <= at) {
            speed = g.record.speed;
        }
    }
    return speed;
}

void Header(ReportPage& page, const IncidentData& d, const ReportRequest& request) {
    page.Title("Incident report");
    page.Line(std::string("Made by ") + kProgramName + " " + ProgramVersion() + " on " +
              QDateTime::currentDateTimeUtc().toString("yyyy-MM-dd HH:mm:ss").toStdString() +
              " UTC");
    if (!request.operatorName.empty()) {
        page.Line("Operator: " + request.operatorName);
    }
    page.Heading("Recording");
    page.Row("File", d.recording.filename().string());
    page.Row("Size", std::to_string(d.fileSize) + " bytes");
    page.Row("SHA-256", d.sha256);
    page.Row("Version", std::to_string(int{d.header.version}));
    page.Row("Header frames", std::to_string(d.header.frameCount));
    const char* unit = Unit(d);
    page.Row("Speed unit", *unit ? unit : "(none)");
    page.Row("Vehicle number", d.info.vehicleNumber);
    page.Row("First frame", CaptureMicrosText(d.firstCapture));
    page.Row("Last frame", CaptureMicrosText(d.lastCapture));
    if (d.settings) {
        const DeviceSettings& s = *d.settings;
        // As an unsigned value a negative index turns into a huge one, so the single comparison
        // with kTimeZoneCount covers both ends of the table.
        const auto zone = static_cast<std::size_t>(s.timeZone);
        page.Row("Recorder settings",
                 std::string("time zone") +
                     (zone < kTimeZoneCount ? kTimeZones[zone].text : " unknown") +
                     ", daylight saving " + (s.daylightSaving ? "on" : "off") + ", speed unit " +
                     asd::SpeedUnitText(static_cast<std::uint8_t>(s.speedUnit)) +
                     ", G sensitivity " +
                     (s.gsensor >= 0 && s.gsensor < 4
                          ? kGSensorItems[static_cast<std::size_t>(s.gsensor)]
                          : "?"));
    } else {
        page.Row("Recorder settings", "no settings file on the card");
    }
}

void Moment(ReportPage& page, const IncidentData& d) {
    page.Heading("The moment");
    std::string time = CaptureMicrosText(d.at) + " recorder time";
    // Empty both without a settings file and when the index names no zone. The UTC time is then
    // left out, and the clock row further down says that its offset includes the zone.
    const auto zone = d.settings ? ZoneOffsetMinutes(*d.settings) : std::nullopt;
    if (zone) {
        // The zone counts minutes east of UTC, so it is subtracted: with 60, 08:00 recorder time
        // is 07:00 UTC. The cast comes before the multiplication because 60 * 60000000 is 3.6
        // billion, more than a 32-bit int holds.
        time += ", " +
                CaptureMicrosText(d.at - static_cast<asd::CaptureMicros>(*zone) * 60000000) +
                " UTC";
    }
    page.Row("Capture time", time);
    page.Row("Frame shown", CaptureMicrosText(d.momentFrame));
    if (d.momentGps) {
        const asd::GpsRecord& r = d.momentGps->record;
        const telemetry::PositionLines lines = telemetry::PositionText(r);
        const auto lat = asd::DecimalLatitude(r);
        const auto lon = asd::DecimalLongitude(r);
        // The decimal form is added only when both coordinates convert, so half a position is
        // never printed in brackets.
        page.Row("Position",
                 lines.latitude + ", " + lines.longitude +
                     (lat && lon ? " (" + *lat + ", " + *lon + " decimal degrees)" : ""));
        page.Row("Heading", std::to_string(r.heading) + " degrees");
        page.Row("Speed", telemetry::SpeedText(r.speed, Unit(d)));
    } else {
        page.Row("Position", "no GPS record before the moment");
    }
    // Searches all three axes of every sample for the largest magnitude and keeps its sign for the
    // label. The first value is taken even if it is 0, so a null `peak` means there were no
    // samples. The strict comparison keeps the earliest on a tie: X -900, Y 700, Z -900 gives X
    // with -900.
    const TimedG* peak = nullptr;
    char axis = 'X';
    int peakValue = 0;
    for (const TimedG& g : d.gsamples) {
        for (const auto& [name, value] :
             {std::pair{'X', int{g.sample.x}}, std::pair{'Y', int{g.sample.y}},
              std::pair{'Z', int{g.sample.z}}}) {
            if (!peak || std::abs(value) > std::abs(peakValue)) {
                peak = &g;
                axis = name;
                peakValue = value;
            }
        }
    }
    page.Row("Peak sampled G", peak ? telemetry::AxisLabel(axis, peakValue) + " g at " +
                                          CaptureMicrosText(peak->capture)
                                    : "no G samples in the window");
    if (d.clockOffset) {
        // The sign only picks the word and the number is printed without it: -3.2 reads "3 s
        // behind GPS time", and 0 counts as ahead.
        const double offset = *d.clockOffset;
        page.Row("Recorder clock",
                 Seconds(std::fabs(offset), 0) + " s " + (offset < 0 ? "behind" : "ahead of") +
                     " GPS time, to about a second" +
                     (zone ? "" : " (time zone unknown: the offset includes it)"));
    } else {
        page.Row("Recorder clock", "no GPS time in the recording to compare with");
    }
    page.Heading("Speed around the moment");
    // Both ends are included, so -10 to 5 gives 16 rows.
    for (int s = kSpeedTableFrom; s <= kSpeedTableTo; ++s) {
        const auto speed = SpeedAt(d, d.at + static_cast<asd::CaptureMicros>(s * kMicrosPerSecond));
        char offset[16];
        // The plus flag writes a sign for zero too, giving "T-10 s", "T+0 s" and "T+5 s".
        std::snprintf(offset, sizeof offset, "T%+d s", s);
        // A dash means no GPS record at or before that second. A recorded speed of 0 is printed as
        // a speed.
        page.Row(offset, speed ? telemetry::SpeedText(*speed, Unit(d)) : "-");
    }
    page.Heading("Events in the window");
    if (d.events.empty()) {
        page.Line("None detected.");
    }
    for (const ReportEvent& e : d.events) {
        page.Line(CaptureMicrosText(e.capture) + "  " + e.kind + "  " + Seconds(e.value, 2) +
                  "  " + e.text);
    }
}

// Where a capture time lies across a plot of the window; an empty window is one
// microsecond wide.
double TimeX(const IncidentData& d, const QRectF& box, asd::CaptureMicros at) {
    // Nothing is clamped here: a time before d.from lands left of the box, and a caller that can
    // have one must deal with it. With a window from 10 s before to 5 s after, the moment itself
    // lies at 10/15 of the width.
    const auto span = std::max<asd::CaptureMicros>(d.to - d.from, 1);
    return box.left() + box.width() * static_cast<double>(at - d.from) / static_cast<double>(span);
}

// A plot frame with time across from d.from to d.to and T marked.
QRectF PlotFrame(QPainter& painter, const IncidentData& d, const QRectF& box,
                 const QString& title) {
    painter.setPen(QPen(Qt::black, 0.5));
    painter.drawRect(box);
    // The title sits above the box, so the caller has to leave room there.
    painter.drawText(QPointF(box.left(), box.top() - 4), title);
    const double tx = TimeX(d, box, d.at);
    // The dashed red pen is still set on return, so a caller must set its own before it draws a
    // curve.
    painter.setPen(QPen(Qt::red, 0.8, Qt::DashLine));
    painter.drawLine(QPointF(tx, box.top()), QPointF(tx, box.bottom()));
    painter.drawText(QPointF(tx + 2, box.top() + 10), "T");
    return box;
}

void SpeedPlot(QPainter& painter, const IncidentData& d, const QRectF& box) {
    PlotFrame(painter, d, box, QString("Speed (%1) over time").arg(Unit(d)));
    // Starting at 10 keeps the divisor above zero when the vehicle stands still or there are no
    // records, and stops a crawl from filling the whole plot.
    int top = 10;
    for (const TimedGps& g : d.gps) {
        top = std::max(top, g.record.speed);
    }
    QPainterPath path;
    bool first = true;
    for (const TimedGps& g : d.gps) {
        // The list can begin with the record before the window. Moving that one to the left edge
        // starts the curve there with the speed known at that time. The factor 1.1 leaves
        // headroom: with a top of 100, the fastest point reaches 100/110 of the height and the
        // label says 110.
        const QPointF p(TimeX(d, box, std::max(g.capture, d.from)),
                        box.bottom() - box.height() * g.record.speed / (top * 1.1));
        first ? path.moveTo(p) : path.lineTo(p);
        first = false;
    }
    painter.setPen(QPen(Qt::darkBlue, 1));
    painter.drawPath(path);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(box.right() + 3, box.top() + 8),
                     QString::number(static_cast<int>(top * 1.1)));
    painter.drawText(QPointF(box.right() + 3, box.bottom()), "0");
}

void GPlot(QPainter& painter, const IncidentData& d, const QRectF& box) {
    PlotFrame(painter, d, box, "G-sensor X, Y, Z (g) over time");
    // The G graph's own rows: the same scale as the player's graph, stretched to the box.
    const int high = telemetry::GraphY(asd::kGsensorLimit);
    const int low = telemetry::GraphY(-asd::kGsensorLimit);
    // Maps a raw value to a height in the box: +kGsensorLimit falls on the top edge and
    // -kGsensorLimit on the bottom edge, with GraphY deciding what lies between.
    auto y = [&](int raw) {
        return box.top() + box.height() * (telemetry::GraphY(raw) - high) / double(low - high);
    };
    const QColor colours[3] = {Qt::red, Qt::darkGreen, Qt::blue};
    // One pass per axis gives each its own path and colour. The letter is drawn with the same pen,
    // 24 points after the previous one, and so serves as the legend.
    for (int axis = 0; axis < 3; ++axis) {
        QPainterPath path;
        bool first = true;
        for (const TimedG& g : d.gsamples) {
            const int value = axis == 0 ? g.sample.x : axis == 1 ? g.sample.y : g.sample.z;
            const QPointF p(TimeX(d, box, g.capture), y(value));
            first ? path.moveTo(p) : path.lineTo(p);
            first = false;
        }
        painter.setPen(QPen(colours[axis], 1));
        painter.drawPath(path);
        painter.drawText(QPointF(box.left() + 4 + axis * 24, box.bottom() - 4),
                         QString("XYZ"[axis]));
    }
    painter.setPen(QPen(Qt::gray, 0.3));
    painter.drawLine(QPointF(box.left(), y(0)), QPointF(box.right(), y(0)));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(box.right() + 3, y(0) + 3), "0 g");
    // The labels put 2 g at a raw value of 2048, which makes 1024 raw units one g. They go through
    // the same y() as the curves, so they stay aligned if the box changes.
    painter.drawText(QPointF(box.right() + 3, y(2048) + 3), "+2 g");
    painter.drawText(QPointF(box.right() + 3, y(-2048) + 3), "-2 g");
}

// A step of 1, 2 or 5 times a power of ten near a fifth of `length`.
double ScaleBarMetres(double length) {
    // A length of 130 gives 26, a power of 10, and then 20, since 50 is too long. The lower bound
    // of 1 keeps the logarithm from going negative and the bar from being shorter than a metre.
    const double rough = std::max(length / 5, 1.0);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double step : {5.0, 2.0, 1.0}) {
        if (step * power <= rough) {
            return step * power;
        }
    }
    // The power is rounded down from `rough`, so the step of 1 normally fits; this line is left
    // for floating-point rounding in log10 and pow.
    return power;
}

void Track(QPainter& painter, const IncidentData& d, const QRectF& box) {
    painter.setPen(QPen(Qt::black, 0.5));
    painter.drawRect(box);
    painter.drawText(QPointF(box.left(), box.top() - 4), "GPS track in the window (to scale)");
    std::vector<std::pair<double, double>> points; // degrees
    std::optional<std::pair<double, double>> moment;
    for (const TimedGps& g : d.gps) {
        const auto lat = asd::DecimalLatitude(g.record);
        const auto lon = asd::DecimalLongitude(g.record);
        // Records without a usable position are skipped, so the track joins the points on either
        // side of a gap with a straight line.
        if (lat && lon) {
            points.emplace_back(std::stod(*lat), std::stod(*lon));
            // The moment is recognised by its capture time, because momentGps is a separate copy
            // and not a pointer into d.gps.
            if (d.momentGps && g.capture == d.momentGps->capture) {
                moment = points.back();
            }
        }
    }
    // Must come before the code below, which takes the first point as its origin.
    if (points.empty()) {
        painter.drawText(box, Qt::AlignCenter, "No GPS position in the window");
        return;
    }
    // Metres east and north of the first point, on a sphere of the earth's mean radius.
    constexpr double kEarth = 6371000.0, kPi = 3.14159265358979323846;
    const double lat0 = points.front().first, lon0 = points.front().second;
    // Treats the small area as flat. A degree north is about 111,195 m, and a degree east shrinks
    // by the cosine of the latitude: at 60 degrees, 0.001 degrees is about 111 m north but only 56
    // m east. Without the cosine the track would be stretched sideways.
    auto metres = [&](std::pair<double, double> p) {
        return QPointF((p.second - lon0) * kPi / 180 * kEarth * std::cos(lat0 * kPi / 180),
                       (p.first - lat0) * kPi / 180 * kEarth);
    };
    // Zero is a correct start for all four bounds, since the first point is the origin and lies at
    // (0, 0).
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& p : points) {
        const QPointF m = metres(p);
        minX = std::min(minX, m.x()), maxX = std::max(maxX, m.x());
        minY = std::min(minY, m.y()), maxY = std::max(maxY, m.y());
    }
    // The floor of 20 m avoids a division by zero when all points coincide, and keeps the scatter
    // of a parked receiver from being blown up to the full box.
    const double extent = std::max({maxX - minX, maxY - minY, 20.0});
    // The margin is wider at the bottom, where the scale bar and its label go.
    const QRectF inner = box.adjusted(30, 30, -30, -40);
    // One scale serves both directions, which keeps angles and shape true. The smaller side sets
    // it, so the track fits either way.
    const double scale = std::min(inner.width(), inner.height()) / extent; // points per metre
    // Puts the middle of the track's bounds at the middle of the inner box. The northward part is
    // subtracted because the painter's y grows downwards and north has to point up.
    auto place = [&](std::pair<double, double> p) {
        const QPointF m = metres(p);
        return QPointF(inner.center().x() + (m.x() - (minX + maxX) / 2) * scale,
                       inner.center().y() - (m.y() - (minY + maxY) / 2) * scale);
    };
    QPainterPath path;
    path.moveTo(place(points.front()));
    for (const auto& p : points) {
        path.lineTo(place(p));
    }
    painter.setPen(QPen(Qt::darkBlue, 1.2));
    painter.drawPath(path);
    if (moment) {
        painter.setPen(QPen(Qt::red, 1));
        painter.setBrush(Qt::red);
        painter.drawEllipse(place(*moment), 3, 3);
        painter.setBrush(Qt::NoBrush);
    }
    // North arrow.
    const QPointF n(box.right() - 20, box.top() + 15);
    QPainterPath arrow;
    arrow.moveTo(n);
    arrow.lineTo(n + QPointF(-5, 14));
    arrow.lineTo(n + QPointF(5, 14));
    arrow.closeSubpath();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPath(arrow);
    // A brush stays set until it is changed, and a rectangle drawn later, such as the outline for
    // a missing still, would come out filled.
    painter.setBrush(Qt::NoBrush);
    painter.drawText(n + QPointF(-4, 26), "N");
    // Scale bar.
    const double bar = ScaleBarMetres(extent);
    const QPointF s(box.left() + 15, box.bottom() - 15);
    painter.drawLine(s, s + QPointF(bar * scale, 0));
    painter.drawLine(s + QPointF(0, -4), s + QPointF(0, 4));
    painter.drawLine(s + QPointF(bar * scale, -4), s + QPointF(bar * scale, 4));
    painter.drawText(s + QPointF(0, -6), QString("%1 m").arg(bar));
}

// Draws one camera's stills on a new page and appends to `drawn` the bytes of each one that became
// an image in the PDF. The caller passes the same list for both cameras, so it grows in drawing
// order.
void Stills(ReportPage& page, const IncidentData& d, int channel, std::vector<std::string>& drawn) {
    page.NewPage();
    page.Heading(channel == 1 ? "Front camera around the moment" : "Rear camera around the moment");
    QPainter& painter = page.Painter();
    const double width = 245, height = 184;
    int cell = 0;
    const double top = page.Y();
    for (const Still& still : d.stills) {
        if (still.channel != channel) {
            continue;
        }
        // Two columns, filled row by row: cell 3 goes to column 1 of row 1, 260 points right and
        // 218 down. The 34 points between rows hold the caption.
        const QRectF box(page.Left() + (cell % 2) * (width + 15), top + (cell / 2) * (height + 34),
                         width, height);
        const std::string caption =
            "T" + std::string(still.offset < 0 ? "" : "+") + std::to_string(still.offset) + " s: " +
            (still.jpeg.empty() ? std::string("no frame") : CaptureMicrosText(still.capture));
        painter.drawText(QPointF(box.left(), box.bottom() + 14), Text(caption));
        QImage image;
        if (!still.jpeg.empty() &&
            image.loadFromData(reinterpret_cast<const uchar*>(still.jpeg.data()),
                               static_cast<int>(still.jpeg.size()), "JPEG")) {
            // RGB32 carries no alpha channel. A transparency mask could become an image object of
            // its own in the PDF, and EmbedOriginalJpegs would then find more images than JPEGs.
            painter.drawImage(box, image.convertToFormat(QImage::Format_RGB32));
            // Recorded only after the image was decoded and drawn. A missing or undecodable still
            // gets an outline and no entry, which keeps the list and the PDF's images paired one
            // to one.
            drawn.push_back(still.jpeg);
        } else {
            painter.drawRect(box);
        }
        ++cell;
    }
}

void Appendix(ReportPage& page, const IncidentData& d) {
    page.NewPage();
    page.Heading("Limits of these figures");
    page.Line(
        "The G-sensor is sampled about every 330 ms: a shorter peak can fall between samples.");
    page.Line("GPS speed is indicative, not a calibrated measurement.");
    page.Line("Times are the recorder's clock; its offset against GPS time is given above.");
    page.Heading("Appendix: hashes and how to verify them");
    page.Row("File", d.recording.filename().string());
    page.Row("SHA-256", d.sha256);
    page.Line("Check the file:  sha256sum " + d.recording.filename().string());
    page.Line("The printed hash must equal the SHA-256 above, digit for digit.");
    page.Line("An evidence bundle is checked with:  asdtool verify BUNDLE-FOLDER");
    // This becomes true only when EmbedOriginalJpegs has run on the written file, as the PDF
    // writer encodes the images itself.
    page.Line("The stills above are the recorder's own JPEG frames, embedded unchanged.");
}

} // namespace

std::string ReportFileName(const std::filesystem::path& recording, asd::CaptureMicros at) {
    // Cutting at 19 characters drops the fraction, so two moments within the same second of a
    // recording get the same name.
    std::string stamp = CaptureMicrosText(at).substr(0, 19); // "YYYY-MM-DD HH:MM:SS"
    stamp.erase(
        std::remove_if(stamp.begin(), stamp.end(), [](char c) { return c == '-' || c == ':'; }),
        stamp.end());
    // Has to follow the removal of the dashes, which would otherwise take this one out too:
    // "2026-01-01 08:00:05" becomes "20260101 080005" and then "20260101-080005".
    std::replace(stamp.begin(), stamp.end(), ' ', '-');
    return recording.stem().string() + "-report-" + stamp + ".pdf";
}

std::string WriteIncidentReport(const ReportRequest& request) {
    std::string error;
    const auto data = GatherIncident(request.recording, request.at, request.beforeSeconds,
                                     request.afterSeconds, error);
    if (!data) {
        return request.recording.string() + ": " + error;
    }
    // Lies in the same folder as the final file, so the rename at the end does not have to cross
    // file systems.
    const std::filesystem::path part = request.out.string() + ".part";
    std::vector<std::string> drawn;
    {
        // The writer and the page live only in this block, so both are gone before
        // EmbedOriginalJpegs reads and replaces the file.
        QPdfWriter writer(QString::fromStdString(part.string()));
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // At 72 dots per inch one painter unit is one PDF point, so the sizes and gaps in the
        // drawing functions are points.
        writer.setResolution(72);
        writer.setTitle("Incident report " + Text(request.recording.filename().string()));
        writer.setCreator(QString("%1 %2").arg(kProgramName, ProgramVersion()));
        ReportPage page(writer);
        if (!page.Active()) {
            return part.string() + ": cannot be written";
        }
        Header(page, *data, request);
        Moment(page, *data);
        page.NewPage();
        page.Heading("Plots");
        // The width leaves room on the right for the scale labels, which start 3 points outside
        // the box, and the 16 points above are for the title.
        const QRectF speedBox(page.Left() + 10, page.Y() + 16, page.Width() - 50, 150);
        SpeedPlot(page.Painter(), *data, speedBox);
        const QRectF gBox(speedBox.left(), speedBox.bottom() + 36, speedBox.width(), 170);
        GPlot(page.Painter(), *data, gBox);
        page.Painter().drawText(QPointF(gBox.left(), gBox.bottom() + 14),
                                Text("Time from " + CaptureMicrosText(data->from) + " to " +
                                     CaptureMicrosText(data->to) +
                                     "; T = " + CaptureMicrosText(data->at)));
        // The plots and the track take 716 points below page.Y(), gaps included, and an A4 page is
        // 842 high, so a larger box can run off the sheet.
        Track(page.Painter(), *data,
              QRectF(speedBox.left(), gBox.bottom() + 44, speedBox.width(), 300));
        Stills(page, *data, 1, drawn);
        Stills(page, *data, 0, drawn);
        Appendix(page, *data);
        if (!page.End()) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return part.string() + ": the PDF could not be written";
        }
    }
    if (error = EmbedOriginalJpegs(part, drawn); !error.empty()) {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        return error;
    }
    std::error_code renameError;
    // The first time request.out is touched: a report already there stays until the new one is
    // complete, and is then replaced.
    std::filesystem::rename(part, request.out, renameError);
    if (renameError) {
        std::filesystem::remove(part, renameError);
        return request.out.string() + ": cannot be written";
    }
    return {};
}

} // namespace evidence
