// Author of Shop (@e)

package com.shop;

import util.*;

public class Author {
  private String fullName;
}
