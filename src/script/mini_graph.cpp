// Overlay pictures shown over the stage for a set time (SetMiniGraph).
#include "core/fatal.h"
#include "core/frame.h"
#include "core/language.h"
#include "platform/platform.h"
#include "script/meirei.h"
#include "script/story.h"

MiniGraph* miniGraphList = nullptr;

namespace {

void Unlink(MiniGraph* graph) {
    if (graph->prev) graph->prev->next = graph->next;
    else miniGraphList = graph->next;
    if (graph->next) graph->next->prev = graph->prev;
}

}  // namespace

OverlayImage::~OverlayImage() { DeleteGraph(handle); }

void DrawMiniGraphs() {
    SetBlendOrDie(kBlendAlpha, 255);
    for (MiniGraph* graph = miniGraphList; graph;) {
        MiniGraph* next = graph->next;
        DrawGraph(graph->x, graph->y, graph->image, 1);
        graph->remainingTime -= frameTime;
        // Drawn in the frame it expires in, then gone.
        if (graph->remainingTime <= 0) {
            Unlink(graph);
            delete graph;
        }
        graph = next;
    }
}

void ClearMiniGraphs() {
    while (miniGraphList) {
        MiniGraph* graph = miniGraphList;
        miniGraphList = graph->next;
        delete graph;
    }
}

// The help cards have their text drawn in: in English the English ones from data\en\.
Meirei_SetMiniGraph::Meirei_SetMiniGraph(const std::string& file, int x, int y, int time)
    : x(x), y(y), time(time), image(std::make_shared<OverlayImage>(LoadScriptPicture(LocalizedDataPath(file), true))) {}

Meirei_SetMiniGraph::~Meirei_SetMiniGraph() = default;

// Each showing gets a record of its own, so a retried mission shows the
// overlay again however the earlier record ended.
void Meirei_SetMiniGraph::Execute(ScriptContext&) {
    MiniGraph* graph = new MiniGraph;
    graph->x = x;
    graph->y = y;
    graph->remainingTime = time;
    graph->image = image->handle;
    graph->owner = image;
    graph->next = miniGraphList;
    if (miniGraphList) miniGraphList->prev = graph;
    miniGraphList = graph;
}
