#include "toolkit/WebView.h"

#include <QCoreApplication>
#include <QOpenGLContext>

// Exported by Qt GUI (with its public symbol version) for the browser engine; not in its public
// headers.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace korvana::toolkit {

void WebView::prepareEngine() {
    // The browser engine draws through a GL context it shares with the application's, and
    // without one it crashes as its first page is made. Qt makes that shared context while the
    // application object is constructed when Qt::AA_ShareOpenGLContexts is set before it; that
    // costs every start a GL context (on an X server about as long as the rest of the first
    // frame) for a screen few starts open. So it is made here instead, once, before the engine
    // loads: the attribute tells the engine and Qt's GL widgets to share with it.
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
