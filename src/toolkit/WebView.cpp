#include "toolkit/WebView.h"

#include <QCoreApplication>
#include <QOpenGLContext>

// Exported by Qt GUI (with its public symbol version) for the browser engine; not in its public
// headers.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace korvana::toolkit {

void WebView::prepareEngine() {
    // The browser engine draws through a GL context it shares with the application's, and
    // without one (Qt 6.4) it crashes as its first page is made. Qt makes that shared context
    // while the application object is constructed when Qt::AA_ShareOpenGLContexts is set before
    // it: on Xvfb (software GL) that made constructing QApplication take a median of 0.77 s
    // instead of 0.14 s on a busy machine, at every start, for a screen few starts open. So it
    // is made here instead, once, just before the engine loads (a median of 0.45 s there, paid
    // by the first web view); the attribute then tells the engine and Qt's GL widgets to share
    // with it, and the engine, finding both as it loads, takes its late start without a word.
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    // Without GL (no display driver) the context stays invalid, and the engine then draws in
    // software, as it would have done with the attribute set at start.
    context->create();
    qt_gl_set_global_share_context(context);
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace korvana::toolkit
