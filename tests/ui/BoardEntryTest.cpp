#include "support/GameFixture.h"
#include "ui/InplaceEditor.h"

#include <QLineEdit>

using namespace velkaro;
using namespace velkaro::testing;

namespace {

const std::string Empty81(81, '0');

// Given 5 at the top left, a player's 3 beside it, the rest empty.
const std::string Sample = "*53" + std::string(79, '0');

class BoardEntry : public GameFixture {
protected:
    void SetUp() override {
        writeAutosave(Sample);
        startGame();
    }
    bool editorOpen() const { return grid().isEditorOpen(); }
};

TEST_F(BoardEntry, ADigitEntersAnEmptyCellAndTheKeyUpClosesTheEditor) {
    selectCell(4, 4);
    keyDown(Qt::Key_7);
    EXPECT_EQ(text(4, 4), "7");
    EXPECT_TRUE(editorOpen()) << "the key-down opens the editor";
    keyUp(Qt::Key_7);
    EXPECT_FALSE(editorOpen()) << "the key-up finds the cell filled and ends editing";
    EXPECT_FALSE(grid().editorMode());
}

} // namespace
