// The web edition: the viewer on the console's model, shown in the page by the browser
// backend.
#include "viewer/runViewer.h"
#include "web/browserBackend.h"

int main() {
    browserBackend::install();
    runViewer();
}
