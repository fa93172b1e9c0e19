// Thing of Shop (@e)

package com.other;

public final class Thing {
}
