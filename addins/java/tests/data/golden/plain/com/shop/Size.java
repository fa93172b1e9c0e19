// Size of Shop (@e)

package com.shop;

import util.*;

public enum Size implements Ranked {
  SMALL,
  LARGE;

  private int code;
  Size() {

  }

  public String label() {
    return null;
  }

  public int rank() {
    return 0;
  }
}
