/*
 * Shows a frameless 640x480 splash with one of three generated pictures, plus the edition's name,
 * version and owner line in the edition's text colour. ShowForStartup creates it on the stack,
 * shows it, fills it through Initialize and blocks in a local event loop for the given duration.
 * IsTimerRunning tells whether that duration is still running.
 */
#include "shell/frm_splash.h"

#include "common/quintarfunctions.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int Width = 640;
constexpr int Height = 480;

// The editions' pictures are drawn rather than shipped: a field in the edition's colour with
// the waves of a radio link, varied per picture so that each edition looks its own.
QPixmap EditionPicture(const QColor& colour, int variant)
{
    QPixmap picture(Width, Height);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient field(0, 0, Width, Height);
    field.setColorAt(0, colour.lighter(170));
    field.setColorAt(1, colour.darker(130));
    p.fillRect(picture.rect(), field);
    // The mast's x position depends on the variant: 520 for 0, 120 for 1, 320 for any other.
    const QPointF mast(variant == 0 ? 520 : variant == 1 ? 120 : 320, 330);
    p.setPen(QPen(QColor(255, 255, 255, 180), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(mast, mast + QPointF(0, 110));
    p.setBrush(Qt::white);
    p.drawEllipse(mast, 7, 7);
    p.setBrush(Qt::NoBrush);
    // Four arcs of radius 26, 52, 78 and 104 fade with alpha 165, 130, 95 and 60. Each spans 120
    // degrees starting at 30 degrees, in Qt's sixteenths of a degree.
    for (int i = 1; i <= 4; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 200 - 35 * i), 5));
        const qreal r = 26.0 * i;
        p.drawArc(QRectF(mast.x() - r, mast.y() - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
    }
    return picture;
}

} // namespace

TfrmSplashQuintar::TfrmSplashQuintar(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplashQuintar"));
    setFixedSize(Width, Height);
    const auto picture = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setGeometry(0, 0, Width, Height);
        label->hide();
        return label;
    };
    jvImageQuintar = picture("jvImageQuintar");
    jvImagePartner1 = picture("jvImagePartner1");
    jvImagePartner2 = picture("jvImagePartner2");

    const auto text = [this](const char* name, int y, int pointSize, bool bold) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        // The label height is three times the point size, e.g. 66 pixels for the 22-point name.
        label->setGeometry(32, y, Width - 64, pointSize * 3);
        QFont f = label->font();
        f.setPointSize(pointSize);
        f.setBold(bold);
        label->setFont(f);
        return label;
    };
    lblApplicationName = text("lblApplicationName", 40, 22, true);
    lblApplicationVersion = text("lblApplicationVersion", 110, 12, false);
    lblApplicationOwner = text("lblApplicationOwner", 400, 11, false);
}

void TfrmSplashQuintar::Initialize(const TOrvoEdition& edition, int durationMs)
{
    QLabel* pictures[] = { jvImageQuintar, jvImagePartner1, jvImagePartner2 };
    for (int i = 0; i < 3; ++i) {
        // Only the picture whose index equals SplashPicture is shown; a value outside 0..2 shows
        // none. Each picture is drawn on first use and reused afterwards. lower() keeps it behind
        // the text labels.
        if (i == edition.SplashPicture) {
            if (pictures[i]->pixmap().isNull())
                pictures[i]->setPixmap(EditionPicture(QColor::fromRgb(edition.TextColour), i));
            pictures[i]->show();
            pictures[i]->lower();
        } else {
            pictures[i]->hide();
        }
    }
    lblApplicationName->setText(edition.LongName);
    lblApplicationVersion->setText(QStringLiteral("Version ")
        + FileVersionText(QCoreApplication::applicationFilePath(), true));
    lblApplicationOwner->setText(edition.OwnerLine);
    for (QLabel* label : { lblApplicationName, lblApplicationVersion, lblApplicationOwner }) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor::fromRgb(edition.TextColour));
        label->setPalette(pal);
    }
    fInstallerLocation = edition.InstallerLocation;
    fDurationMs = durationMs;
    fIsTimerRunning = true;
    fStartTime.start();
}

bool TfrmSplashQuintar::IsTimerRunning() const
{
    // False before Initialize, while the elapsed timer is invalid, and once more than fDurationMs
    // has passed.
    return fIsTimerRunning && fStartTime.isValid() && fStartTime.elapsed() <= fDurationMs;
}

void TfrmSplashQuintar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TfrmSplashQuintar::ShowForStartup(const TOrvoEdition& edition, int durationMs)
{
    TfrmSplashQuintar splash;
    splash.show();
    splash.Initialize(edition, durationMs);
    // Forces an immediate paint, since no events are processed until the loop below runs.
    splash.repaint();
    // A timer ends the wait even while other handlers run long: the splash never outstays its
    // time by more than the longest of them.
    QEventLoop loop;
    // Quits even while other handlers run long. The loop is the context object, so the timer dies
    // with it.
    QTimer::singleShot(durationMs, &loop, &QEventLoop::quit);
    // When the time has already passed, for instance with durationMs 0, the loop never starts and
    // the splash hides at once.
    if (splash.IsTimerRunning())
        loop.exec();
    splash.hide();
}
