#pragma once

class OmXPopoverVC;

// Receiver of a popover's life-cycle and value-change calls. All three are optional: the
// defaults do nothing. A receiver may hear of one popover closing more than once and must
// tolerate that. Calls arrive on the main thread.
class OmXPopoverCallbackDelegate {
public:
    virtual ~OmXPopoverCallbackDelegate() = default;
    virtual void popoverIsOpening(OmXPopoverVC* popover) { (void)popover; }
    virtual void popoverIsClosing(OmXPopoverVC* popover) { (void)popover; }
    virtual void popoverUIValueChanged(OmXPopoverVC* popover) { (void)popover; }
};
