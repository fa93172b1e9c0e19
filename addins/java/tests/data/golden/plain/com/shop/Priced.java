// Priced of Shop (@e)

package com.shop;

import util.*;

public strictfp interface Priced extends Named {
  public double price(String currency, Money at);
}
