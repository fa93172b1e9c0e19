// Ranked of Shop (@e)

package com.shop;

import util.*;

public interface Ranked {
    public int rank();
}
