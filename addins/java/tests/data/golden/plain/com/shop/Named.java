// Named of Shop (@e)

package com.shop;

import util.*;

public interface Named {
  public String PREFIX = "n:";
  public abstract String name();
}
