#pragma once

namespace mirevo {

class Popover;

// Receiver of a popover's life-cycle and value-change calls. All three are optional: the
// defaults do nothing. A receiver may hear of one popover closing more than once and must
// tolerate that. Calls arrive on the main thread.
class PopoverListener {
public:
    virtual ~PopoverListener() = default;
    virtual void popoverIsOpening(Popover* popover) { (void)popover; }
    virtual void popoverIsClosing(Popover* popover) { (void)popover; }
    virtual void popoverUIValueChanged(Popover* popover) { (void)popover; }
};

}  // namespace mirevo
